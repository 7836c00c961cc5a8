// Correction parameter sets: their text form, the reading of the
// controller's reply, and the file that keeps all tables.

#include "galvo/GalvoCorrectParas.h"

#include "galvo/GalvoCorrectFile.h"

#include <gtest/gtest.h>

namespace {

// Every field not set keeps its default. The report test below shows them: table 1, BSX, BSY and
// LF 50, K terms 1, D and T terms 0, flags 0.
GalvoCorrectParas Table3()
{
    GalvoCorrectParas paras;
    paras.table = 3;
    paras.lf = 163;
    paras.bsx = 110;
    paras.bsy = 110;
    paras.rvx = 1;
    return paras;
}

TEST(GalvoCorrectParas, CommandAndReportListEveryKeyInOrder)
{
    // The command has the same fixed key order as the report, led by "SGCP <table>".
    EXPECT_EQ(FormatSgcpCommand(Table3()),
              "SGCP 3 BSX110 BSY110 LF163 KNX1 KPX1 KNY1 KPY1 DNX0 DPX0 DNY0 DPY0 "
              "TNX0 TPX0 TNY0 TPY0 SWT0 RVX1 RVY0");
    GalvoCorrectParas fractions;
    fractions.knx = 0.95;
    fractions.tpy = -0.0125;
    fractions.swt = 0.7; // a flag reads as an integer toward zero
    // The report form has the "CT2D<table> Paras:" prefix. The default table is 1, and fractions
    // print without trailing zeros.
    EXPECT_EQ(FormatSgcpReport(fractions),
              "CT2D1 Paras:BSX50 BSY50 LF50 KNX0.95 KPX1 KNY1 KPY1 DNX0 DPX0 DNY0 DPY0 "
              "TNX0 TPX0 TNY0 TPY-0.0125 SWT0 RVX0 RVY0");
}

// The reply is parsed into the table 3 set. `changed` tells whether the set differs afterwards,
// and `report` is the text written out.
struct ReplyCase
{
    const char* name;
    const char* reply;
    bool accepted;
    bool changed;
    const char* report;
};

void PrintTo(const ReplyCase& c, std::ostream* out)
{
    *out << c.name;
}

class CorrectionReply : public testing::TestWithParam<ReplyCase>
{
};

TEST_P(CorrectionReply, IsTakenAsAWholeOrNotAtAll)
{
    GalvoCorrectParas paras = Table3();
    std::string report;
    EXPECT_EQ(ParseCorrectionReply(GetParam().reply, paras, &report), GetParam().accepted);
    // A refused reply leaves the set equal to Table3().
    EXPECT_EQ(paras != Table3(), GetParam().changed);
    // The table number in a reply's prefix is never taken.
    EXPECT_EQ(paras.table, 3) << "the number is the caller's";
    EXPECT_EQ(report, GetParam().report);
}

// BSX 10000 counts as within bounds, and the report lists the received keys in key order, not
// reply order. For "lf50 bsx120", keys are matched without case, and RVX falls back to 0. A reply
// with no key leaves the set as it was, and the report is then the full report form. A bare "LF"
// reads 0 and is refused.
const ReplyCase kReplyCases[] = {
    {"focal length below 5 refuses the reply", "CT2D3 Paras:BSX50 LF3", false, false,
     "LF(3) is out of bound! Range:[5,5000]"},
    {"scale above 1.5", "KNX1.6", false, false, "KNX(1.6) is out of bound! Range:[0.5,1.5]"},
    {"flag of 2", "SWT2", false, false, "SWT(2) is out of bound! Range:[0,1]"},
    {"bounds are included", "KNX0.5 KPX1.5 TNX-0.1 BSX10000", true, true,
     "GalvoCorrectParas Received:CT2D3 BSX10000 KNX0.5 KPX1.5 TNX-0.1"},
    {"keys in any case; every other key takes its default", "lf50 bsx120", true, true,
     "GalvoCorrectParas Received:CT2D3 BSX120 LF50"},
    {"no key leaves the set as it was", "OK", true, false,
     "CT2D3 Paras:BSX110 BSY110 LF163 KNX1 KPX1 KNY1 KPY1 DNX0 DPX0 DNY0 DPY0 TNX0 TPX0 TNY0 TPY0 SWT0 RVX1 "
     "RVY0"},
    {"an empty reply too", "", true, false,
     "CT2D3 Paras:BSX110 BSY110 LF163 KNX1 KPX1 KNY1 KPY1 DNX0 DPX0 DNY0 DPY0 TNX0 TPX0 TNY0 TPY0 SWT0 RVX1 "
     "RVY0"},
    {"a key without a number reads 0", "LF", false, false, "LF(0) is out of bound! Range:[5,5000]"},
};
INSTANTIATE_TEST_SUITE_P(Replies, CorrectionReply, testing::ValuesIn(kReplyCases));

// read.table is set to 3 because parsing never takes the number from the "CT2D3" prefix.
TEST(GalvoCorrectParas, TheReportFormReadsBackAsTheSameSet)
{
    GalvoCorrectParas sent = Table3();
    sent.kny = 0.75;
    sent.dpx = -4.5;
    sent.tnx = 0.05;
    sent.swt = 1;
    GalvoCorrectParas read;
    read.table = 3;
    ASSERT_TRUE(ParseCorrectionReply(FormatSgcpReport(sent), read));
    EXPECT_EQ(read, sent);
}

TEST(GalvoCorrectFile, WritesOneCommandPerTableAndReadsThemBack)
{
    std::vector<GalvoCorrectParas> tables;
    for (int table = 1; table <= 8; ++table) {
        GalvoCorrectParas paras;
        paras.table = static_cast<std::uint8_t>(table);
        // Every table differs: LF runs 101 to 108, KPY runs 1.01 to 1.08, and RVY alternates.
        paras.lf = 100 + table;
        paras.kpy = 1 + table / 100.0;
        paras.rvy = table % 2;
        tables.push_back(paras);
    }
    const std::string text = WriteCorrectionFile(tables);
    EXPECT_EQ(text.rfind(";", 0), 0u) << "a comment line first";
    const CorrectionFileResult read = ReadCorrectionFile(text);
    EXPECT_EQ(read.error, CorrectionFileError::None);
    EXPECT_EQ(read.tables, tables);
    // Line ends of other systems, blank lines and comments do not matter.
    std::string edited = "\r\n; kept from machine 7\r\n";
    // Table 5 alone is read, so a file need not hold all eight tables.
    edited += FormatSgcpCommand(tables[4]) + "\r\n\r\n";
    const CorrectionFileResult partial = ReadCorrectionFile(edited);
    ASSERT_EQ(partial.error, CorrectionFileError::None);
    ASSERT_EQ(partial.tables.size(), 1u);
    EXPECT_EQ(partial.tables[0], tables[4]);
}

struct BrokenCase
{
    const char* name;
    std::string text;
    CorrectionFileError error;
    // 0 when the error belongs to no single line.
    int line;
};

void PrintTo(const BrokenCase& c, std::ostream* out)
{
    *out << c.name;
}

class BrokenCorrectionFile : public testing::TestWithParam<BrokenCase>
{
};

TEST_P(BrokenCorrectionFile, LoadsNothingAndSaysWhereItBroke)
{
    const CorrectionFileResult result = ReadCorrectionFile(GetParam().text);
    EXPECT_EQ(result.error, GetParam().error);
    EXPECT_EQ(result.line, GetParam().line);
    // Any error leaves no tables, even those on lines before the fault.
    EXPECT_TRUE(result.tables.empty());
}

const std::string kGood = "SGCP 1 BSX50 LF50\n";

const BrokenCase kBrokenCases[] = {
    {"empty", "", CorrectionFileError::NoTables, 0},
    {"comments only", "; nothing\n\n", CorrectionFileError::NoTables, 0},
    {"another kind of file", "I316=7\n", CorrectionFileError::NotCommand, 1},
    {"binary",
     std::string("\x7f"
                 "ELF\x01\x00\x00",
                 7),
     CorrectionFileError::NotCommand, 1},
    {"table 9", kGood + "SGCP 9 LF50\n", CorrectionFileError::BadTable, 2},
    {"table missing", "SGCP\n", CorrectionFileError::BadTable, 1},
    {"table twice", kGood + kGood, CorrectionFileError::RepeatedTable, 2},
    {"unknown key", "SGCP 2 XYZ1\n", CorrectionFileError::BadItem, 1},
    {"key repeated", "SGCP 2 LF50 LF60\n", CorrectionFileError::BadItem, 1},
    {"value not a number", "SGCP 2 LF5O\n", CorrectionFileError::BadItem, 1},
    {"value out of range", kGood + "; x\nSGCP 2 KNX1.6\n", CorrectionFileError::OutOfRange, 3},
    {"cut in the middle of a line", "SGCP 2 LF50 KN", CorrectionFileError::BadItem, 1},
    {"too large", std::string(kMaxCorrectionFileBytes + 1, ';'), CorrectionFileError::TooLarge, 0},
};
INSTANTIATE_TEST_SUITE_P(Files, BrokenCorrectionFile, testing::ValuesIn(kBrokenCases));

} // namespace
