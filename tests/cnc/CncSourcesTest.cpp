// Where the drawn text comes from: the last buffer block of the last CNC
// program, and the motion programs of the controller's configuration.
#include "cnc/CncText.h"
#include "cnc/ExercisePrograms.h"
#include "cnc/LastCncFilter.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// Runs the real filter on the given lines and turns the line indices it returns back into their
// texts, so each case can compare whole lines; a nullopt from the filter passes through unchanged
// and stands for "no block".
std::optional<std::vector<std::string>> Filter(const std::vector<std::string_view>& lines,
                                               BufferChoice choice)
{
    const CncText text = CncText::FromLines(lines);
    const auto block = FilterLastCnc(text, choice);
    if (!block) {
        return std::nullopt;
    }
    std::vector<std::string> out;
    // Each index points into text. For the motor case on the list below, the indices are 3, 4 and
    // 5, which read back as "open  buffer", "G02 X1 I1" and "close  buffer".
    for (std::uint32_t index : *block) {
        out.emplace_back(text.Line(index));
    }
    return out;
}

using Block = std::optional<std::vector<std::string>>;

} // namespace

TEST(FilterLastCnc, TheLastCompleteBlockWithFeedMotion)
{
    // The blocks are laid out so each choice picks a different one. The galvo choice must pass
    // over the newest galvo block, which has only G00, and the unclosed block at the end, and fall
    // back to the first block.
    const std::vector<std::string_view> lastCnc = {
        "open gmbuf",   "G01 X1",    "close gmbuf",   // an older galvo block
        "open  buffer", "G02 X1 I1", "close  buffer", // the motor block
        "open gmbuf",   "G00 X5",    "close gmbuf",   // newest galvo block: no G01..G03
        "open gmbuf",   "G01 X9",                     // never closed
    };
    struct Case
    {
        const char* name;
        BufferChoice choice;
        Block expected;
    };
    const Case cases[] = {
        {"galvo: skips the block without feed motion and the unclosed one",
         {true, false},
         std::vector<std::string>{"open gmbuf", "G01 X1", "close gmbuf"}},
        {"motor: the two-blank markers",
         {false, true},
         std::vector<std::string>{"open  buffer", "G02 X1 I1", "close  buffer"}},
        {"both: only ????? lines mark a block", {true, true}, std::nullopt},
        {"neither: no block", {false, false}, std::nullopt},
    };
    for (const Case& c : cases) {
        // The case name goes into the failure message, so a mismatch shows which choice went
        // wrong.
        EXPECT_EQ(Filter(lastCnc, c.choice), c.expected) << c.name;
    }
}

TEST(FilterLastCnc, MarkerEdgeCases)
{
    struct Case
    {
        const char* name;
        std::vector<std::string_view> lines;
        BufferChoice choice;
        Block expected;
    };
    // In the second case the extra "close gmbuf" follows "G01 X2" with no opening line before it,
    // yet the first block still comes back whole. The last two cases show that an opening line
    // with no closing line after it finds nothing, and that the feed-motion test matches "G01"
    // only in upper case.
    const Case cases[] = {
        // The closing test comes first, so with equal markers every "?????"
        // line closes: no block is ever complete.
        {"both boxes: each ????? line closes", {"?????", "G03 X1 I1", "?????"}, {true, true}, std::nullopt},
        {"a later closing line drops what was gathered",
         {"open gmbuf", "G01 X1", "close gmbuf", "G01 X2", "close gmbuf"},
         {true, false},
         std::vector<std::string>{"open gmbuf", "G01 X1", "close gmbuf"}},
        {"open with one blank is no motor marker",
         {"open buffer", "G01 X1", "close buffer"},
         {false, true},
         std::nullopt},
        {"an opening line without closing after it is ignored",
         {"G01 X1", "open gmbuf"},
         {true, false},
         std::nullopt},
        {"lower-case g01 is no feed motion",
         {"open gmbuf", "g01 X1", "close gmbuf"},
         {true, false},
         std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Filter(c.lines, c.choice), c.expected) << c.name;
    }
}

TEST(ExercisePrograms, ProgramsOfTheConfigurationListedAsText)
{
    // The text mixes CRLF and LF line ends and starts with "I100=1" outside any program. The table
    // size of 3 shows that the line forms no entry of its own.
    const std::string configuration = "I100=1\r\n"
                                      "open prog 10\r\nG01 X10\r\n\r\nclose\r\n"
                                      "open prog 2\nG01 X2\nclose\n"
                                      "open prog 1\r\nG01 X1\r\nclose\r\n";
    const ExerciseTable table = ReadExercisePrograms(configuration);
    ASSERT_EQ(table.size(), 3u);
    // Numbers come back in text order, so "10" sorts before "2", while the table itself is keyed
    // by number, as at(10) shows.
    EXPECT_EQ(ListedProgramNumbers(table), (std::vector<std::string>{"1", "10", "2"}));
    // Empty lines inside the program stay; carriage returns go.
    EXPECT_EQ(table.at(10), (std::vector<std::string>{"open prog 10", "G01 X10", "", "close"}));
    EXPECT_EQ(table.at(2), (std::vector<std::string>{"open prog 2", "G01 X2", "close"}));
    // An empty configuration gives an empty table, not a failure.
    EXPECT_TRUE(ReadExercisePrograms("").empty());
}

TEST(CncText, ReadsFilesWithProgressAndCancel)
{
    // Writes 300000 CRLF lines, enough data for the progress callback to run at least once. The
    // last line then reads back with its "\r" removed.
    const auto path = std::filesystem::temp_directory_path() / "cnc_text_read_test.txt";
    {
        std::ofstream file(path, std::ios::binary);
        for (int i = 0; i < 300000; ++i) {
            file << "G01 X" << i << " Y" << i << "\r\n";
        }
    }
    CncText text;
    int calls = 0;
    // The callback checks that done never passes total, and returns true so the read goes on.
    EXPECT_EQ(CncText::ReadFile(path.string(), text,
                                [&](std::uint64_t done, std::uint64_t total) {
                                    ++calls;
                                    EXPECT_LE(done, total);
                                    return true;
                                }),
              CncText::ReadResult::Read);
    EXPECT_GE(calls, 1);
    EXPECT_EQ(text.LineCount(), 300000u);
    EXPECT_EQ(text.Line(299999), "G01 X299999 Y299999");

    // A callback that returns false cancels the read, and the target keeps what it held before,
    // "kept". A path that does not exist gives CannotOpen, and that call also shows the callback
    // can be left out.
    CncText untouched = CncText::FromBytes("kept");
    EXPECT_EQ(CncText::ReadFile(path.string(), untouched, [](std::uint64_t, std::uint64_t) { return false; }),
              CncText::ReadResult::Cancelled);
    EXPECT_EQ(untouched.Line(0), "kept");
    EXPECT_EQ(CncText::ReadFile((path.string() + ".missing"), untouched), CncText::ReadResult::CannotOpen);
    std::filesystem::remove(path);
}
