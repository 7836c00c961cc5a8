// The reader of the "T:D2" correction tables of a configuration: the layout
// it takes, and every header or block that cannot describe a grid passed over
// without touching the tables around it.

#include "galvo/CaliTableParser.h"

#include "tests/galvo/CaliFixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::IsEmpty;

// Parsed keeps the table set the parser fills next to the result it returns, and turns both into
// plain vectors that gmock matchers can compare.
struct Parsed
{
    // The tables exist from the start, so Parse can hand them to the parser at once; the
    // unique_ptr makes Parsed movable but not copyable, which is enough for Parse to return it by
    // value.
    std::unique_ptr<CaliTables> tables = std::make_unique<CaliTables>();
    CaliParseResult result;

    // Slots count tables in the order they were read, from 0, not by their header number: in the
    // header cases below, a table numbered 3 lands in slot 1.
    const CaliTable& operator[](int slot) const { return (*tables)[static_cast<std::size_t>(slot)]; }
    // Only the first xCount points are read, so this shows how many X values the parser stored,
    // which can be fewer than columns times rows.
    std::vector<double> Xs(int slot) const
    {
        const CaliTable& table = (*this)[slot];
        std::vector<double> xs;
        for (int p = 0; p < table.xCount; ++p)
            xs.push_back(table.values[static_cast<std::size_t>(p)].x);
        return xs;
    }
    // Stops at yCount the same way, so a table whose Y block never arrived gives an empty vector.
    std::vector<double> Ys(int slot) const
    {
        const CaliTable& table = (*this)[slot];
        std::vector<double> ys;
        for (int p = 0; p < table.yCount; ++p)
            ys.push_back(table.values[static_cast<std::size_t>(p)].y);
        return ys;
    }
    // Keeps only the kinds, so ElementsAre can check which remarks came without spelling out their
    // lines and tables.
    std::vector<CaliNoteKind> Notes() const
    {
        std::vector<CaliNoteKind> kinds;
        for (const CaliNote& note : result.notes)
            kinds.push_back(note.kind);
        return kinds;
    }
};

// Each call gets a fresh table set, so one parse never sees tables left by another.
Parsed Parse(const std::string& text)
{
    Parsed parsed;
    parsed.result = ParseCaliTables(text, *parsed.tables);
    return parsed;
}

TEST(CaliTableParserTest, ReadsTwoTablesWithMarkersAndFirstValuesOfAnyWidth)
{
    const Parsed parsed = Parse(kTwoTablesConfig);
    EXPECT_EQ(parsed.result.tablesRead, 2);
    EXPECT_THAT(parsed.result.notes, IsEmpty());

    const CaliTable& first = parsed[0];
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(first.columns, 3);
    EXPECT_EQ(first.rows, 3);
    EXPECT_EQ(first.originX, -1000);
    EXPECT_EQ(first.originY, -1000);
    EXPECT_EQ(first.range, 2000);
    // The step is the range over the gaps between columns, truncated toward zero: 2000 / (3 - 1) =
    // 1000.
    EXPECT_EQ(first.step, 1000.0);
    // "1234567" is wider than five characters and is read whole.
    EXPECT_THAT(parsed.Xs(0), ElementsAre(10, 20, 30, -5, 6, 7, 1234567, 8, 9));
    EXPECT_THAT(parsed.Ys(0), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));

    const CaliTable& second = parsed[1];
    EXPECT_EQ(second.number, 2);
    EXPECT_EQ(second.seventh, 5);
    EXPECT_EQ(second.step, 50.0);
    EXPECT_THAT(parsed.Xs(1), ElementsAre(1, 2, 3, 4, 5, 6));
    EXPECT_THAT(parsed.Ys(1), ElementsAre(-1, -2, -3, -4, -5, -6));
    EXPECT_EQ(parsed[2].number, 0) << "the other slots stay empty";
}

TEST(CaliTableParserTest, MarkerLinesBlankLinesAndCarriageReturnsChangeNothing)
{
    std::string plain;
    std::string windows;
    for (const char c : std::string(kTwoTablesConfig)) {
        // Every line end becomes "\r\n", which must change nothing.
        windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
        plain += c;
    }
    std::string withoutMarkers = plain;
    // Each find starts again at the front after an erase, so every "[X]" and "[Y]" line goes,
    // however many there are.
    for (const std::string marker : {"[X]\n", "[Y]\n"}) {
        for (auto at = withoutMarkers.find(marker); at != std::string::npos; at = withoutMarkers.find(marker))
            withoutMarkers.erase(at, marker.size());
    }
    const Parsed reference = Parse(plain);
    // The three variants are: no marker lines, Windows line ends, and blank lines before and
    // after. Each must give the values of the unchanged text.
    for (const std::string& text : {withoutMarkers, windows, "\n\n" + plain + "\n\n"}) {
        const Parsed parsed = Parse(text);
        ASSERT_EQ(parsed.result.tablesRead, 2);
        for (int slot = 0; slot < 2; ++slot) {
            EXPECT_EQ(parsed.Xs(slot), reference.Xs(slot));
            EXPECT_EQ(parsed.Ys(slot), reference.Ys(slot));
        }
    }
}

// One header after a good table 1 and before a good table 2: either it is
// read with the step given, or it is passed over with the remark given; the
// tables around it stay exactly as they are.
struct HeaderCase
{
    const char* name;
    std::string header;
    std::string lines; // its value lines
    // Whether the header must take a slot; step is checked only when it does, note only when it
    // does not.
    bool read;
    double step;
    CaliNoteKind note;
};

// Names a failing case by its header text.
void PrintTo(const HeaderCase& c, std::ostream* out)
{
    *out << c.header;
}

class CaliHeaderTest : public ::testing::TestWithParam<HeaderCase>
{
};

TEST_P(CaliHeaderTest, IsReadOrPassedOverWithoutTouchingItsNeighbours)
{
    const HeaderCase& c = GetParam();
    // Table 1 has two columns and one row: two X lines of one value, then one Y line of two
    // values.
    const std::string before = "T:D2,1,2,1,0,0,10,0\n1\n2\n3,4\n";
    const std::string after = "T:D2,2,2,1,0,0,10,0\n5\n6\n7,8\n";
    const Parsed parsed = Parse(before + c.header + "\n" + c.lines + after);

    // A passed-over header takes no slot, so table 2 moves from slot 2 down to slot 1 and two
    // tables are read instead of three; -1 marks that no middle slot exists.
    const int middle = c.read ? 1 : -1;
    const int last = c.read ? 2 : 1;
    EXPECT_EQ(parsed.result.tablesRead, last + 1);
    EXPECT_THAT(parsed.Xs(0), ElementsAre(1, 2));
    EXPECT_THAT(parsed.Ys(0), ElementsAre(3, 4));
    EXPECT_EQ(parsed[last].number, 2);
    EXPECT_THAT(parsed.Xs(last), ElementsAre(5, 6));
    EXPECT_THAT(parsed.Ys(last), ElementsAre(7, 8));
    if (c.read) {
        EXPECT_EQ(parsed[middle].step, c.step);
    } else {
        EXPECT_THAT(parsed.Notes(), ElementsAre(c.note));
        EXPECT_EQ(parsed.result.notes[0].line, 5);
    }
}

// The read cases divide the range by columns minus one and truncate: 64000 / 64 = 1000, 100 / 3 =
// 33 and -100 / 3 = -33. Fractions are cut first, so 4.9 columns and a range of 12.7 give 12 / 3 =
// 4, and text before "T:D2" or spaces around values do not stop the read. 66 by 65 makes 4290
// points, over 4225, and counts near 1e11 must end in the same remark.
INSTANTIATE_TEST_SUITE_P(
    Headers, CaliHeaderTest,
    ::testing::Values(
        HeaderCase{"StepDividesEvenly", "T:D2,3,65,1,0,0,64000,0", "", true, 1000, {}},
        HeaderCase{"StepRoundsTowardZero", "T:D2,3,4,1,0,0,100,0", "", true, 33, {}},
        HeaderCase{"NegativeRangeRoundsTowardZero", "T:D2,3,4,1,0,0,-100,0", "", true, -33, {}},
        HeaderCase{"FractionsReadAsWholeNumbers", "xx T:D2, 3 , 4.9,1,0,0,12.7,0", "", true, 4, {}},
        HeaderCase{"OneColumn", "T:D2,3,1,1,0,0,100,0", "1\n2\n", false, 0, CaliNoteKind::TooFewColumns},
        HeaderCase{"NoColumn", "T:D2,3,0,1,0,0,100,0", "1\n", false, 0, CaliNoteKind::TooFewColumns},
        HeaderCase{"NoRow", "T:D2,3,2,0,0,0,100,0", "1\n", false, 0, CaliNoteKind::TooFewRows},
        HeaderCase{"MoreThan4225Points", "T:D2,3,66,65,0,0,100,0", "1,2\n", false, 0,
                   CaliNoteKind::TooManyPoints},
        HeaderCase{"HugeCountsDoNotOverflow", "T:D2,3,99999999999,99999999999,0,0,1,0", "1\n", false, 0,
                   CaliNoteKind::TooManyPoints},
        HeaderCase{"NumberNine", "T:D2,9,2,1,0,0,100,0", "1\n2\n", false, 0, CaliNoteKind::NumberOutOfRange},
        HeaderCase{"NumberZero", "T:D2,0,2,1,0,0,100,0", "1\n2\n", false, 0, CaliNoteKind::NumberOutOfRange},
        HeaderCase{"FewerThanSevenValues", "T:D2,3,2,1", "1\n2\n", false, 0, CaliNoteKind::ShortHeader},
        HeaderCase{"NoCommaAtAll", "T:D2", "1\n2\n", false, 0, CaliNoteKind::ShortHeader}),
    [](const auto& info) { return std::string(info.param.name); });

// Neither the empty text nor the text of other program lines has a "T:D2" line; each gives a
// single NoTable remark and leaves slot 0 unset.
TEST(CaliTableParserTest, WithoutAnyHeaderNothingIsRead)
{
    for (const std::string& text : {std::string(), std::string("I100=1\nopen prog 1\nclose\n1,2,3\n")}) {
        const Parsed parsed = Parse(text);
        EXPECT_EQ(parsed.result.tablesRead, 0);
        EXPECT_THAT(parsed.Notes(), ElementsAre(CaliNoteKind::NoTable));
        EXPECT_EQ(parsed[0].number, 0);
    }
}

TEST(CaliTableParserTest, OnlyTheFirstEightTablesAreKept)
{
    std::string text;
    // Each table's value lines carry its own order n, so a slot shows which table filled it; the
    // ninth header says number 1 again.
    for (int table = 1; table <= 9; ++table) {
        const std::string n = std::to_string(table);
        text += "T:D2," + std::to_string(table == 9 ? 1 : table) + ",2,1,0,0,10,0\n" + n + "\n" + n + "\n" +
                n + "," + n + "\n";
    }
    const Parsed parsed = Parse(text);
    EXPECT_EQ(parsed.result.tablesRead, 8);
    EXPECT_THAT(parsed.Notes(), ElementsAre(CaliNoteKind::ExtraTable));
    EXPECT_THAT(parsed.Xs(0), ElementsAre(1, 1)) << "the ninth table (number 1 again) replaced nothing";
    EXPECT_THAT(parsed.Xs(7), ElementsAre(8, 8));
}

TEST(CaliTableParserTest, AShortTableEndsAtTheNextHeader)
{
    // Table 1 announces 3 + 3 lines and brings 2: the next header is not
    // taken for one of its lines.
    const Parsed parsed = Parse("T:D2,1,3,3,0,0,10,0\n1,1,1\n2,2,2\nT:D2,2,2,1,0,0,10,0\n5\n6\n7,8\n");
    // The six X values come from the two lines of three. No Y value is read, so yCount stays 0.
    EXPECT_EQ(parsed.result.tablesRead, 2);
    EXPECT_THAT(parsed.Xs(0), ElementsAre(1, 1, 1, 2, 2, 2));
    EXPECT_THAT(parsed.Ys(0), IsEmpty());
    EXPECT_THAT(parsed.Xs(1), ElementsAre(5, 6));
    EXPECT_THAT(parsed.Ys(1), ElementsAre(7, 8));
    ASSERT_THAT(parsed.Notes(), ElementsAre(CaliNoteKind::ShortTable));
    // The remark names table 1 and its header's line, not the line where the next header cut it
    // short.
    EXPECT_EQ(parsed.result.notes[0].table, 1);
    EXPECT_EQ(parsed.result.notes[0].line, 1) << "the remark points at the short table's header";
}

TEST(CaliTableParserTest, MoreRowsThanColumnsTakesTheYBlockRightAfterTheXBlock)
{
    // 2 columns, 3 rows: two X lines of three values, three Y lines of two.
    const Parsed parsed = Parse("T:D2,1,2,3,0,0,10,0\n1,2,3\n4,5,6\n-1,-2\n-3,-4\n-5,-6\n");
    EXPECT_THAT(parsed.Xs(0), ElementsAre(1, 2, 3, 4, 5, 6));
    // The Y block starts on the line right after the second X line.
    EXPECT_THAT(parsed.Ys(0), ElementsAre(-1, -2, -3, -4, -5, -6));
    EXPECT_THAT(parsed.result.notes, IsEmpty());
}

// Two columns and one row mean two points, so 3, 4 and 7 never appear and one LongLine remark is
// made; the lines after the Y block, the program line too, are not read as values.
TEST(CaliTableParserTest, ValuesBeyondTheGridAreDroppedAndLinesAfterATableIgnored)
{
    const Parsed parsed = Parse("T:D2,1,2,1,0,0,10,0\n1,2,3\n4\n5,6,7\n8,8\n9,9\nopen prog 1\n");
    EXPECT_THAT(parsed.Xs(0), ElementsAre(1, 2));
    EXPECT_THAT(parsed.Ys(0), ElementsAre(5, 6));
    EXPECT_THAT(parsed.Notes(), ElementsAre(CaliNoteKind::LongLine));
}

TEST(CaliTableParserTest, YValuesBeyondTheXValuesReadAreDropped)
{
    // The X block brings two values for four points.
    const Parsed parsed = Parse("T:D2,1,2,2,0,0,10,0\n1\n2\n5,6,7,8\n9\n");
    EXPECT_THAT(parsed.Xs(0), ElementsAre(1, 2));
    // yCount stops at the two X values read, so 7, 8 and the line with 9 are dropped.
    EXPECT_THAT(parsed.Ys(0), ElementsAre(5, 6));
}

// Thirty headers numbered 0 each earn a NumberOutOfRange remark; the list keeps kMaxNotes of them
// and counts the rest: 30 - 20 = 10.
TEST(CaliTableParserTest, RemarksAreCountedBeyondTheFirstTwenty)
{
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "T:D2,0,2,1,0,0,10,0\n";
    const Parsed parsed = Parse(text);
    EXPECT_EQ(parsed.result.notes.size(), static_cast<std::size_t>(CaliParseResult::kMaxNotes));
    EXPECT_EQ(parsed.result.notesDropped, 10);
}

} // namespace
