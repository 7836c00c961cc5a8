/*
 * Tests the editor's line colouring. TokenizeLine splits a line into runs of words, numbers,
 * spaces and punctuation; CharClass sorts single characters into the classes the splitting uses;
 * and StyleOfRun gives each run the default, keyword or number style. The style depends on the
 * SyntaxTable's keyword sets and the document kind. Runs renders a line's runs as one string, so
 * each case can state the whole split at once.
 */
#include "programs/editor/LineTokenizer.h"

#include "programs/editor/DocumentKind.h"
#include "programs/editor/SyntaxTable.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The runs of a line written as "[word]" and "<number>", in order.
std::string Runs(const std::string& line)
{
    // Number runs show in angle brackets and all other runs in square brackets, so "G01 X10" gives
    // "[G01][ ][X]<10>".
    std::string shown;
    for (const LineRun& run : TokenizeLine(line)) {
        const std::string text = line.substr(run.start, run.length);
        shown += run.number ? "<" + text + ">" : "[" + text + "]";
    }
    return shown;
}

struct TokenCase
{
    const char* what;
    std::string line;
    std::string runs;
};

class TokenizeLineTest : public ::testing::TestWithParam<TokenCase>
{
};

TEST_P(TokenizeLineTest, SplitsTheLineIntoWordAndNumberRuns)
{
    const TokenCase& c = GetParam();
    EXPECT_EQ(Runs(c.line), c.runs) << c.what;
}

// 4096 semicolons put the only letter just past the characters looked at, so that line stays
// uncoloured, while 4095 put the letter inside.
const std::string kPunctuation4096(4096, ';');

// Whether a run is a number shows in its brackets: in "G01 G02" the later word gives "[G]<02>", so
// its digits are coloured apart from the letter.
INSTANTIATE_TEST_SUITE_P(
    EveryRule, TokenizeLineTest,
    ::testing::Values(
        // The first G, I, M or P word of a line with only number characters after it stays whole.
        TokenCase{"G word first", "G01", "[G01]"}, TokenCase{"I word first", "I100", "[I100]"},
        TokenCase{"M word first", "M5", "[M5]"}, TokenCase{"P word first", "P12", "[P12]"},
        TokenCase{"signed and decimal", "G-1.5", "[G-1.5]"},
        TokenCase{"the example line", "G01 X10", "[G01][ ][X]<10>"},
        TokenCase{"no space after the G word", "G01X10", "[G01][X]<10>"},
        TokenCase{"punctuation after the G word", "M5;", "[M5][;]"},
        // Once per line: later G words split into the letter and a number run.
        TokenCase{"a later G02", "G01 G02", "[G01][ ][G]<02>"},
        TokenCase{"a G word after another word", "X10 G01", "[X]<10>[ ][G]<01>"},
        TokenCase{"an indented G word is not first", " G01", "[ ][G]<01>"},
        TokenCase{"a number run then a G word", "10G01", "[10G01]"},
        // Upper-case words beginning with G, I, M or P split after the first letter.
        TokenCase{"IF", "IF", "[I][F]"}, TokenCase{"INC", "INC", "[I][NC]"},
        TokenCase{"a later G letter splits a word", "PROG", "[P][RO][G]"},
        // Other words stay whole; letters then digits split.
        TokenCase{"lower-case word", "open prog 1", "[open][ ][prog][ ]<1>"},
        TokenCase{"lower-case i", "i100", "[i]<100>"},
        TokenCase{"letters then digits", "abc123", "[abc]<123>"},
        TokenCase{"negative number after a word", "abc-1", "[abc]<-1>"},
        TokenCase{"number only", "-.5", "<-.5>"},
        // Spaces and punctuation are runs of their own in the default colour.
        TokenCase{"spaces merge", "a  b", "[a][  ][b]"}, TokenCase{"motor command", "#1j+", "[#]<1>[j][+]"},
        TokenCase{"punctuation merges", "x;)", "[x][;)]"},
        // Lines without a letter, digit or brace are not coloured.
        TokenCase{"empty line", "", ""}, TokenCase{"only punctuation", ");", ""},
        TokenCase{"only spaces", "   ", ""}, TokenCase{"only signs", "--", ""},
        TokenCase{"a closing brace", "}", "[}]"}, TokenCase{"an opening brace", "{", "[{]"},
        TokenCase{"the decision looks at 4096 characters", kPunctuation4096 + "a", ""},
        TokenCase{"a letter within 4096 characters", std::string(4095, ';') + "a",
                  "[" + std::string(4095, ';') + "][a]"}));

// Each run must start where the one before ended and none may be empty, so the runs cover the
// whole line without gaps or overlaps. The line mixes most rules, and the last run must end at
// line.size().
TEST(TokenizeLineTest, RunsCoverTheWholeLineInOrder)
{
    const std::string line = "N10 G01 X-12.5 Y7 F2000 ; IF(P1>0) abc123";
    size_t next = 0;
    for (const LineRun& run : TokenizeLine(line)) {
        EXPECT_EQ(run.start, next);
        EXPECT_GT(run.length, 0u);
        next = run.start + run.length;
    }
    EXPECT_EQ(next, line.size());
}

// Upper-case G, I, M and P are kClassGimp, and other letters are kClassLetter. Digits, '-' and '.'
// are kClassNumber. Spaces, punctuation, '_' and the bytes 0x80 and 0xFF are kClassOther, printed
// as int because those bytes do not print.
TEST(CharClassTest, ClassesOfLettersDigitsAndTheRest)
{
    for (const char c : std::string("GIMP"))
        EXPECT_EQ(CharClass(c), kClassGimp) << c;
    for (const char c : std::string("gimpAXZaz"))
        EXPECT_EQ(CharClass(c), kClassLetter) << c;
    for (const char c : std::string("0189-."))
        EXPECT_EQ(CharClass(c), kClassNumber) << c;
    for (const char c : std::string(" \t;#{}+_\x80\xff"))
        EXPECT_EQ(CharClass(c), kClassOther) << int(c);
}

// --- Colours of the runs

struct StyleCase
{
    const char* what;
    std::string line;
    int documentKind;
    bool usable;
    std::string styles; // one letter per run: D default, K keyword, N number
};

class RunStyleTest : public ::testing::TestWithParam<StyleCase>
{
};

// Only usable cases fill the table: fileRead true plus the prog and plc sets. The other cases keep
// a default SyntaxTable. The default branch writes 'D' for any style other than Keyword and
// Number.
TEST_P(RunStyleTest, KeywordsComeFromTheSetOfTheDocumentsKind)
{
    const StyleCase& c = GetParam();
    SyntaxTable table;
    if (c.usable) {
        table.fileRead = true;
        table.prog = {"G01", "G", "open", "prog"};
        table.plc = {"int", "if"};
    }
    std::string styles;
    for (const LineRun& run : TokenizeLine(c.line)) {
        switch (StyleOfRun(c.line, run, table, c.documentKind)) {
        case RunStyle::Keyword:
            styles += 'K';
            break;
        case RunStyle::Number:
            styles += 'N';
            break;
        default:
            styles += 'D';
        }
    }
    EXPECT_EQ(styles, c.styles) << c.what;
}

// Motion programs take keywords from prog, while kPlcProgram and kNoDocumentKind take them from
// plc. The later "G" in "G01 G02" matches the "G" entry. Matching is exact and case-sensitive, so
// "Open" and "opened" stay default, and an unusable table still colours number runs.
INSTANTIATE_TEST_SUITE_P(
    Sets, RunStyleTest,
    ::testing::Values(StyleCase{"motion program", "G01 X10", kMotionProgram, true, "KDDN"},
                      StyleCase{"later G letter", "G01 G02", kMotionProgram, true, "KDKN"},
                      StyleCase{"Prog words are not PLC words", "G01 X10", kPlcProgram, true, "DDDN"},
                      StyleCase{"PLC program", "int if open", kPlcProgram, true, "KDKDD"},
                      StyleCase{"no kind reads the Plc set", "int open", kNoDocumentKind, true, "KDD"},
                      StyleCase{"words match exactly", "Open opened", kMotionProgram, true, "DDD"},
                      StyleCase{"unusable table: words default, numbers still coloured", "G01 X10",
                                kMotionProgram, false, "DDDN"}));

} // namespace
