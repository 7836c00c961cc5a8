// The shipped database (zyl.db built from res/params/zyl.sql) answers every
// fixed query of the variable window in both languages, and describes the
// variables the other windows read and write.

#include "variables/ParamQueries.h"
#include "variables/ParamRange.h"
#include "variables/ParamTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>

using ::testing::Contains;
using ::testing::StartsWith;

namespace {

// Keeps only the latest result: BeginResult clears the rows, and Columns replaces the names rather
// than adding to them.
struct Rows : IParamRowSink
{
    void BeginResult() override { rows.clear(); }
    void Columns(const std::vector<std::string>& names) override { columns = names; }
    void Row(const std::vector<std::string>& values) override { rows.push_back(values); }

    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
};

class ParamContentTest : public ::testing::TestWithParam<bool>
{
protected:
    bool English() const { return GetParam(); }

    // Opens a new table on the built database for each call and runs the category's list query for
    // the given number, such as motor 3. It returns what the sink collected; a failed open or
    // query is recorded as a test failure, but the rows are still returned.
    Rows List(VarCategory category, int number = 1)
    {
        CParamTable table(VERUDA_PARAM_DB);
        EXPECT_TRUE(table.Open(TableName(category, English())));
        Rows rows;
        EXPECT_TRUE(table.RunQuery(ListQuery(category, English(), number), QueryKind(category), rows));
        return rows;
    }

    // Opens table "I" but runs whatever query it is given, returning the text QueryText produced.
    std::string Text(const std::string& query)
    {
        CParamTable table(VERUDA_PARAM_DB);
        EXPECT_TRUE(table.Open("I"));
        std::string text;
        EXPECT_TRUE(table.QueryText(query, text)) << query;
        return text;
    }

    // The set of first-column values, the variable names, of one list.
    std::set<std::string> Names(VarCategory category, int number = 1)
    {
        std::set<std::string> names;
        for (const auto& row : List(category, number).rows)
            names.insert(row.at(0));
        return names;
    }
};

TEST_P(ParamContentTest, EveryListHasRowsWithDescriptionsAndItsColumnNames)
{
    for (VarCategory category : {VarCategory::Global, VarCategory::Motor, VarCategory::CoordSystem,
                                 VarCategory::MotorIo, VarCategory::Inputs, VarCategory::Outputs}) {
        // Number 2 so that per-motor, per-system and per-IO lists are filled for a second
        // instance.
        const Rows rows = List(category, 2);
        ASSERT_FALSE(rows.rows.empty()) << int(category);
        const bool iTable = IsIVariableCategory(category);
        // I-variable categories list item, meaning, range and default; the other categories list
        // only item and meaning.
        EXPECT_EQ(rows.columns.size(), iTable ? 4u : 2u);
        EXPECT_EQ(rows.columns.at(0), English() ? "Item" : "设置项");
        EXPECT_EQ(rows.columns.at(1), English() ? "Mean" : "含义");
        if (iTable) {
            EXPECT_EQ(rows.columns.at(2), English() ? "Range" : "取值范围");
            EXPECT_EQ(rows.columns.at(3), English() ? "DefaultValue" : "默认值");
        }
        for (const auto& row : rows.rows) {
            EXPECT_GT(row.at(1).size(), 3u) << row.at(0);
            if (iTable) {
                const RangeKind kind = RangeKindOf(row.at(2));
                EXPECT_NE(kind, RangeKind::None) << row.at(0) << " " << row.at(2);
                EXPECT_FALSE(row.at(3).empty()) << row.at(0);
                // For a value range such as "V[0,100]", the leading V is dropped before parsing.
                // The default must then lie inside the bounds, both ends included.
                if (kind == RangeKind::Values) {
                    const auto [lower, upper] = ParseRange(row.at(2).substr(1));
                    EXPECT_LT(lower, upper) << row.at(0);
                    const double value = std::stod(row.at(3));
                    EXPECT_TRUE(value >= lower && value <= upper) << row.at(0) << " default " << row.at(3);
                }
            }
        }
    }
}

TEST_P(ParamContentTest, TemplatesComeBackFilled)
{
    // Asking for motor 3 must yield names numbered for motor 3, from I300 through I369, plus
    // I7030.
    const std::set<std::string> motor3 = Names(VarCategory::Motor, 3);
    for (const char* name :
         {"I300", "I302", "I303", "I306", "I312", "I316", "I317", "I319", "I320", "I321", "I322", "I324",
          "I325", "I326", "I330", "I335", "I355", "I359", "I363", "I367", "I368", "I369", "I7030"})
        EXPECT_THAT(motor3, Contains(name));
    const std::set<std::string> system2 = Names(VarCategory::CoordSystem, 2);
    for (const char* name : {"I5284", "I5285", "I5286", "I5287", "I5288", "I5289"})
        EXPECT_THAT(system2, Contains(name));
    const Rows system4 = List(VarCategory::CoordSystem, 4);
    for (const auto& row : system4.rows)
        EXPECT_EQ(row.at(1).find('N'), std::string::npos) << row.at(1);
    EXPECT_EQ(system4.rows.at(5).at(0), "I5488") << "row 5 is the corner angle, bounded 0 to 3.141592";
    const std::set<std::string> io5 = Names(VarCategory::MotorIo, 5);
    for (const char* name : {"M502", "M503", "M505"})
        EXPECT_THAT(io5, Contains(name));
    const std::set<std::string> globals = Names(VarCategory::Global);
    for (const char* name : {"I05", "I06", "I07", "I08"})
        EXPECT_THAT(globals, Contains(name));
    EXPECT_THAT(Names(VarCategory::Outputs), Contains("M6001"));
}

TEST_P(ParamContentTest, EveryEnumerationQueryFindsOneEnumeration)
{
    std::vector<std::string> queries;
    // Each key builds a query for one enumeration. The text it returns must be an "E..." range
    // with at least two choices separated by ';'.
    for (int key : {100, 101, 107, 108, 114, 120, 121, 125, 126, 127, 130, 151})
        queries.push_back(GlobalEnumerationQuery(key, English()));
    for (int key : {200, 202, 203, 204, 205, 206, 216, 218, 220, 226, 227, 228, 234, 236, 237, 239, 240})
        queries.push_back(MotorEnumerationQuery(key, English()));
    queries.push_back(EncoderOptionsQuery(English()));
    for (const std::string& query : queries) {
        const std::string range = Text(query);
        EXPECT_EQ(RangeKindOf(range), RangeKind::Enumeration) << query << " gave " << range;
        EXPECT_NE(range.find(';'), std::string::npos) << query << " has one choice only";
    }
}

TEST_P(ParamContentTest, EnumerationsHoldTheValuesOtherWindowsWrite)
{
    // Control modes of the motor settings and galvanometer windows, pulse
    // output modes, gantry roles and encoder options.
    EXPECT_THAT(Text(MotorEnumerationQuery(202, English())),
                ::testing::AllOf(StartsWith("E0-"), ::testing::HasSubstr(";1-"), ::testing::HasSubstr(";2-"),
                                 ::testing::HasSubstr(";3-"), ::testing::HasSubstr(";4-"),
                                 ::testing::HasSubstr(";5-"), ::testing::HasSubstr(";6-")));
    EXPECT_THAT(Text(MotorEnumerationQuery(203, English())),
                ::testing::AllOf(StartsWith("E0-"), ::testing::HasSubstr(";3-")));
    EXPECT_THAT(
        Text(MotorEnumerationQuery(216, English())),
        ::testing::AllOf(StartsWith("E0-"), ::testing::HasSubstr(";1-"), ::testing::HasSubstr(";2-")));
    EXPECT_THAT(Text(EncoderOptionsQuery(English())),
                ::testing::AllOf(StartsWith("E0-"), ::testing::HasSubstr(";1-"), ::testing::HasSubstr(";14-"),
                                 ::testing::HasSubstr(";15-")));
    EXPECT_THAT(Text(MotorEnumerationQuery(226, English())), ::testing::HasSubstr(";63-"));
}

// Every test runs twice, once per language, with English or Chinese as the test name suffix.
INSTANTIATE_TEST_SUITE_P(Languages, ParamContentTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "English" : "Chinese"; });

} // namespace
