/*
 * Holds the state and helpers the link tests share. The C callbacks append to one function-local
 * record, which each fixture SetUp empties, and ProgressRisesTo100 checks a recorded run.
 * CLinkFixture gives every test a short library timeout and its own temporary folder, then closes
 * links 0 to 3 and removes the folder afterwards.
 */
#include "LinkTestSupport.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdlib.h>

namespace vektest {

CallbackRecord& Recorded()
{
    static CallbackRecord record;
    return record;
}

void RecordProgress(int percent)
{
    Recorded().progress.push_back(percent);
}

void RecordMessage(const char* text, int level)
{
    Recorded().messages.emplace_back(text, level);
}

::testing::AssertionResult ProgressRisesTo100(const std::vector<int>& progress)
{
    if (progress.empty() || progress.back() != 100) {
        return ::testing::AssertionFailure() << "progress does not end with 100";
    }
    for (std::size_t i = 0; i < progress.size(); ++i) {
        // Strictly rising means no value repeats, so a run holds at most one 100, and it must be
        // the last.
        if (progress[i] < 0 || progress[i] > 100 || (i > 0 && progress[i] <= progress[i - 1])) {
            return ::testing::AssertionFailure()
                   << "progress value " << progress[i] << " at " << i << " is out of range or not rising";
        }
    }
    return ::testing::AssertionSuccess();
}

std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string PatternBytes(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        // The i / 251 term shifts the sequence once every 251 bytes: i = 1 gives 7, while i = 251
        // gives 1757 + 1 = 1758, masked to 222.
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    }
    return bytes;
}

void CLinkFixture::SetUp()
{
    ::setenv("VEK_TIMEOUT_MS", std::to_string(kTimeoutMs).c_str(), 1);
    Recorded() = {};
    char pattern[] = "/tmp/vektestXXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    m_dir = pattern;
}

void CLinkFixture::TearDown()
{
    for (int link = 0; link < 4; ++link) {
        vek_close(link);
    }
    ::unsetenv("VEK_TIMEOUT_MS");
    ::unsetenv("VEK_SERIAL_DEVICE");
    std::error_code ignored;
    // The error_code overload keeps a folder that is already gone from throwing during cleanup.
    std::filesystem::remove_all(m_dir, ignored);
}

} // namespace vektest
