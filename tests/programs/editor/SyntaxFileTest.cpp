/*
 * Checks how the syntax text is parsed into two word sets, a PROG set for motion programs and a
 * PLC set, when the table counts as usable, and reading the file from disk, including the default
 * file. The parameterized cases trace the rules of the format: a word ends at a comma, a section
 * name switches the set that takes the following words, leading spaces and line ends are skipped,
 * and a word over 15 characters is counted instead of kept.
 */
#include "programs/editor/SyntaxFile.h"

#include "TempFolder.h"
#include "programs/editor/DocumentKind.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using Words = SyntaxTable::WordSet;

// One parse case: a description printed on failure, the text, the two sets expected and how many
// words are expected to be ignored as too long (0 unless given).
struct SyntaxCase
{
    const char* what;
    std::string text;
    Words prog;
    Words plc;
    size_t tooLong = 0;
};

class ParseSyntaxTextTest : public ::testing::TestWithParam<SyntaxCase>
{
};

TEST_P(ParseSyntaxTextTest, FillsTheSetsOfTheSections)
{
    const SyntaxCase& c = GetParam();
    SyntaxTable table;
    // Each case is parsed into a fresh table.
    const SyntaxParseResult result = ParseSyntaxText(c.text, table);
    EXPECT_EQ(table.prog, c.prog) << c.what;
    EXPECT_EQ(table.plc, c.plc) << c.what;
    EXPECT_EQ(result.wordsTooLong, c.tooLong) << c.what;
}

// "float" lacks a trailing comma, so it is dropped; the 15-letter word is kept and the 16-letter
// one ignored, giving a count of 1.
INSTANTIATE_TEST_SUITE_P(
    Format, ParseSyntaxTextTest,
    ::testing::Values(
        SyntaxCase{"the last word without a comma is dropped",
                   "PROG,G01,G02,PLC,int,float",
                   {"G01", "G02"},
                   {"int"}},
        SyntaxCase{"words before the first section are dropped", "abc,PROG,G01,", {"G01"}, {}},
        SyntaxCase{
            "spaces and line ends in front are skipped", "PROG,\r\n  G01, \n\r open,", {"G01", "open"}, {}},
        SyntaxCase{"a tab in front is part of the word", "PROG,\tG01,", {"\tG01"}, {}},
        SyntaxCase{"section names are case-sensitive", "PROG,prog,Plc,PLC,int,", {"prog", "Plc"}, {"int"}},
        SyntaxCase{"a later PROG adds to the same set", "PROG,a,PLC,b,PROG,c,", {"a", "c"}, {"b"}},
        SyntaxCase{"duplicates collapse", "PROG,a,a,PLC,a,", {"a"}, {"a"}},
        SyntaxCase{"empty words are no words", "PROG,,  ,x,", {"x"}, {}},
        SyntaxCase{"15 characters are kept, longer words ignored",
                   "PROG,abcdefghijklmno,abcdefghijklmnop,",
                   {"abcdefghijklmno"},
                   {},
                   1},
        SyntaxCase{"a text with no comma has no word", "PROG G01 G02 PLC int", {}, {}},
        SyntaxCase{"an empty text", "", {}, {}}));

TEST(SyntaxTableTest, UsableOnlyWhenReadAndHoldingAKeyword)
{
    SyntaxTable table;
    EXPECT_FALSE(table.IsUsable());
    // Parsing adds to the same table, so after the second call the table holds the PLC word int.
    ParseSyntaxText("PROG,PLC,", table);
    // Set by hand here; reading a file sets it, as the tests of ReadSyntaxFile below show.
    table.fileRead = true;
    EXPECT_FALSE(table.IsUsable()) << "sections without words";
    ParseSyntaxText("PLC,int,", table);
    EXPECT_TRUE(table.IsUsable());
    EXPECT_TRUE(table.IsKeyword("int", kPlcProgram));
    EXPECT_FALSE(table.IsKeyword("int", kMotionProgram));
    // An empty word is no keyword.
    EXPECT_FALSE(table.IsKeyword("", kPlcProgram));
}

class ReadSyntaxFileTest : public ::testing::Test
{
protected:
    std::string Write(const std::string& text)
    {
        const std::string path = m_folder.Path("VekSyntax.txt");
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    CTempFolder m_folder;
};

TEST_F(ReadSyntaxFileTest, AMissingFileLeavesTheTableUnusable)
{
    SyntaxTable table;
    EXPECT_FALSE(ReadSyntaxFile(m_folder.Path("none.txt"), table));
    EXPECT_FALSE(table.fileRead);
    EXPECT_FALSE(table.IsUsable());
}

TEST_F(ReadSyntaxFileTest, AFileWithoutCommaIsReadButGivesNoKeyword)
{
    SyntaxTable table;
    EXPECT_TRUE(ReadSyntaxFile(Write("PROG G01 G02"), table));
    EXPECT_TRUE(table.fileRead);
    EXPECT_FALSE(table.IsUsable());
}

TEST_F(ReadSyntaxFileTest, AFileWithBytesBeyondAsciiAndZerosIsReadWhole)
{
    SyntaxTable table;
    SyntaxParseResult result;
    // The middle word holds a zero byte, so its length is given; the file is read in binary, and
    // parsing does not stop at the zero or at the high byte.
    const std::string text = std::string("PROG,\xb5m,") + std::string("a\0b,", 4) + "end,";
    EXPECT_TRUE(ReadSyntaxFile(Write(text), table, &result));
    EXPECT_EQ(table.prog, (Words{"\xb5m", std::string("a\0b", 3), "end"}));
    EXPECT_EQ(result.wordsAdded, 3u);
}

TEST(DefaultSyntaxFileTest, HoldsTheMotionAndPlcWordsWithinTheLimits)
{
    SyntaxTable table;
    SyntaxParseResult result;
    ASSERT_TRUE(ReadSyntaxFile(VERUDA_DEFAULT_SYNTAX_FILE, table, &result));
    // No word in the default file is over the length limit.
    EXPECT_EQ(result.wordsTooLong, 0u);
    for (const char* word :
         {"G01", "G02", "M5", "G", "M", "open", "prog", "close", "gatgat", "endgat", "gmbuf"})
        EXPECT_TRUE(table.prog.count(word)) << word;
    for (const char* word : {"int", "if", "while", "return", "struct", "include", "define", "class"})
        EXPECT_TRUE(table.plc.count(word)) << word;
    // Axis letters stay plain, so "G01 X10" shows X in the default colour.
    EXPECT_FALSE(table.prog.count("X"));
}

} // namespace
