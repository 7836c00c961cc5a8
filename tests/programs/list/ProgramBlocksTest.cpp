/*
 * Drives ParseProgramBlocks with a table of texts and expected blocks, then with one very large
 * unclosed block. Each case compares the returned blocks in order: the number, the source with its
 * line ends turned into CR LF, and the unclosed flag. The table pins down several rules. Only a
 * lowercase "open prog" starts a block. A block ends at the first line that is just "close". A
 * number below zero or beyond int range drops its block. Text outside any block is ignored.
 */
#include "programs/list/ProgramBlocks.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// One table row: name labels the generated test and its failure output, text is the parser input,
// and expected lists the blocks in the order they must come back.
struct BlockCase
{
    const char* name;
    std::string text;
    std::vector<ProgramBlock> expected;
};

// Lets gtest print a failing parameter by its case name rather than as raw bytes of the struct.
void PrintTo(const BlockCase& c, std::ostream* out)
{
    *out << c.name;
}

class ProgramBlocksTest : public ::testing::TestWithParam<BlockCase>
{
};

TEST_P(ProgramBlocksTest, ReadsBlocks)
{
    const std::vector<ProgramBlock> blocks = ParseProgramBlocks(GetParam().text);
    // The size is asserted first so the loop below never indexes past either vector.
    ASSERT_EQ(blocks.size(), GetParam().expected.size());
    for (size_t at = 0; at < blocks.size(); ++at) {
        // Streaming the index shows which block differs when a case returns several.
        EXPECT_EQ(blocks[at].number, GetParam().expected[at].number) << at;
        EXPECT_EQ(blocks[at].source, GetParam().expected[at].source) << at;
        EXPECT_EQ(blocks[at].unclosed, GetParam().expected[at].unclosed) << at;
    }
}

// LoneCarriageReturns shows that "\r\r" stays two line ends, giving an empty line.
// TwoLineFeedsBecomeOne and CrLfLfBecomesOne show that a run of line feeds, with or without a CR
// before it, collapses to one CR LF. The final lambda names each generated test after its row.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramBlocksTest,
    ::testing::Values(
        BlockCase{"BareLineFeeds",
                  "I100=1\nopen prog 5\nX10\nclose\nI101=2\n",
                  {{5, "open prog 5\r\nX10\r\nclose", false}}},
        BlockCase{"CrLfStaysOne", "open prog 5\r\nX10\r\nclose", {{5, "open prog 5\r\nX10\r\nclose", false}}},
        BlockCase{"TwoLineFeedsBecomeOne",
                  "open prog 5\nX10\n\nY20\nclose",
                  {{5, "open prog 5\r\nX10\r\nY20\r\nclose", false}}},
        BlockCase{
            "CrLfLfBecomesOne", "open prog 5\r\n\nX1\nclose", {{5, "open prog 5\r\nX1\r\nclose", false}}},
        BlockCase{"LoneCarriageReturns",
                  "open prog 5\rX1\r\rX2\rclose",
                  {{5, "open prog 5\r\nX1\r\n\r\nX2\r\nclose", false}}},
        BlockCase{"SeveralInOrder",
                  "open prog 2\nA\nclose\nopen prog 10\nB\nclose\nopen prog 1\nC\nclose\n",
                  {{2, "open prog 2\r\nA\r\nclose", false},
                   {10, "open prog 10\r\nB\r\nclose", false},
                   {1, "open prog 1\r\nC\r\nclose", false}}},
        BlockCase{
            "BlanksBeforeTheNumber", "open prog   \t42\nclose", {{42, "open prog   \t42\r\nclose", false}}},
        BlockCase{"NoNumberIsZero", "open prog\nX1\nclose", {{0, "open prog\r\nX1\r\nclose", false}}},
        BlockCase{"CaseCounts", "OPEN PROG 3\nclose\nOpen prog 4\nclose", {}},
        BlockCase{
            "EndsAtTheFirstClose", "open prog 7\nclose gmbuf\nclose\n", {{7, "open prog 7\r\nclose", false}}},
        BlockCase{"NegativeNumberIsSkipped",
                  "open prog -4\nX\nclose\nopen prog 4\nclose",
                  {{4, "open prog 4\r\nclose", false}}},
        BlockCase{"NumberTooLargeIsSkipped",
                  "open prog 99999999999\nX\nclose\nopen prog 2147483647\nclose",
                  {{2147483647, "open prog 2147483647\r\nclose", false}}},
        BlockCase{"UnclosedKeepsTheRest",
                  "open prog 1\nA\nclose\nopen prog 8\nX10\nY20",
                  {{1, "open prog 1\r\nA\r\nclose", false}, {8, "open prog 8\r\nX10\r\nY20", true}}},
        BlockCase{"UnclosedEndingInLineEnd", "open prog 8\nX10\n", {{8, "open prog 8\r\nX10\r\n", true}}},
        BlockCase{"OpenProgAtTheVeryEnd", "I1=1\nopen prog", {{0, "open prog", true}}},
        BlockCase{"NothingToRead", "", {}},
        BlockCase{
            "NulBytesAreKept", "open prog 3\nA\0B\nclose"s, {{3, "open prog 3\r\nA\0B\r\nclose"s, false}}}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

// Feeds 100000 numbered lines with no close, so everything after the header must land in the
// single block.
TEST(ProgramBlocks, LargeUnclosedBlockIsReadToTheEndWithoutLoss)
{
    std::string text = "open prog 9\n";
    for (int line = 0; line < 100000; ++line)
        text += "X" + std::to_string(line) + "\n";
    const std::vector<ProgramBlock> blocks = ParseProgramBlocks(text);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_TRUE(blocks[0].unclosed);
    // 100001 counts the header's line feed plus one line feed per generated line.
    EXPECT_EQ(blocks[0].source.size(), text.size() + 100001); // every line feed became two bytes
    // The last 8 bytes are the final line "X99999" with its CR LF, so the trailing line end is
    // kept and nothing is cut off at the end.
    EXPECT_EQ(blocks[0].source.substr(blocks[0].source.size() - 8), "X99999\r\n");
}

} // namespace
