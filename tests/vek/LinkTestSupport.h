// What the tests of libvek.so share: a fixture with a short timeout, a
// temporary folder and recording callbacks.
#ifndef TESTS_VEK_LINKTESTSUPPORT_H
#define TESTS_VEK_LINKTESTSUPPORT_H

#include "vek/vek.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace vektest {

// Callbacks are plain C function pointers: they record into these.
struct CallbackRecord
{
    std::vector<int> progress;
    std::vector<std::pair<std::string, int>> messages;
};
CallbackRecord& Recorded();
void RecordProgress(int percent);
void RecordMessage(const char* text, int level);

// Rising percentages that end with exactly one 100.
::testing::AssertionResult ProgressRisesTo100(const std::vector<int>& progress);

std::string ReadWholeFile(const std::filesystem::path& path);
void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes);
// Bytes of every value, in a pattern that shows misplaced chunks.
std::string PatternBytes(std::size_t size);

class CLinkFixture : public ::testing::Test
{
protected:
    static constexpr int kTimeoutMs = 400;

    void SetUp() override;
    void TearDown() override;

    std::filesystem::path m_dir;
};

} // namespace vektest

#endif
