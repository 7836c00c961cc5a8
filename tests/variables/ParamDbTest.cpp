// The parameter database access: connection sharing, the two ways of running
// a query, range strings, and what a missing or damaged file does.

#include "variables/ParamDb.h"

#include "variables/ParamRange.h"
#include "variables/ParamTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// One range string and the lower and upper bounds ParseRange must give for it.
struct RangeCase
{
    const char* range;
    double lower;
    double upper;
};

class ParseRangeTest : public ::testing::TestWithParam<RangeCase>
{
};

TEST_P(ParseRangeTest, ReadsTheBoundPair)
{
    const auto [lower, upper] = ParseRange(GetParam().range);
    EXPECT_DOUBLE_EQ(lower, GetParam().lower);
    EXPECT_DOUBLE_EQ(upper, GetParam().upper);
}

INSTANTIATE_TEST_SUITE_P(Ranges, ParseRangeTest,
                         ::testing::Values(RangeCase{"[0,100]", 0, 100}, RangeCase{"/", 0, 0},
                                           RangeCase{"[5]", 5, 0}, RangeCase{"V[-10,10]", 0, -10},
                                           RangeCase{"[-10,10]", -10, 10},
                                           RangeCase{"[0,3.141592]", 0, 3.141592},
                                           RangeCase{"[[,,1.5,,2]]", 1.5, 2}, RangeCase{"junk", 0, 0},
                                           RangeCase{"", 0, 0}, RangeCase{"[a,b]", 0, 0},
                                           RangeCase{"[nan,inf]", 0, 0}, RangeCase{"[0x10,1e999]", 0, 0}));

TEST(RangeKindTest, TellsTheThreeForms)
{
    // An enumeration starts with "E"; a value range is "V" followed by a bracketed pair; "V" alone
    // and "/" are neither.
    EXPECT_EQ(RangeKindOf("E0-off;1-on"), RangeKind::Enumeration);
    EXPECT_EQ(RangeKindOf("V[0,1]"), RangeKind::Values);
    EXPECT_EQ(RangeKindOf("V"), RangeKind::None);
    EXPECT_EQ(RangeKindOf("/"), RangeKind::None);
}

// Collects what a list query delivers.
struct RecordingSink : IParamRowSink
{
    // Counts BeginResult calls and keeps each Columns call separately, so a test can see whether
    // and how often names arrived.
    void BeginResult() override { ++begins; }
    void Columns(const std::vector<std::string>& names) override { columns.push_back(names); }
    void Row(const std::vector<std::string>& values) override { rows.push_back(values); }

    int begins = 0;
    std::vector<std::vector<std::string>> columns;
    std::vector<std::vector<std::string>> rows;
};

// A small database of the test's own.
class ParamDbTest : public ::testing::Test
{
protected:
    // Each test gets a new temporary folder holding its own zyl.db. OpenCount must be zero at the
    // start, so no connection is left from an earlier test.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_EQ(CParamDb::OpenCount(), 0);
        // Two type 1 rows and two type 2 rows; Ix24 has a NULL default.
        Make(R"(CREATE TABLE I_English (Item TEXT, Mean TEXT, Range TEXT, DefaultValue TEXT, type INTEGER);
                INSERT INTO I_English VALUES ('I01', 'baud', 'E0-a;1-b', '1', 1), ('I00', 'start', 'V[0,1]', '0', 1),
                                             ('Ix24', 'speed', 'V[0,100]', NULL, 2), ('Ix02', 'mode', 'E0-pid', '0', 2);)");
    }

    // Every test must have released all its references by the end.
    void TearDown() override { EXPECT_EQ(CParamDb::OpenCount(), 0); }

    std::string Path(const char* name = "zyl.db") const
    {
        return QDir(m_dir.path()).filePath(name).toStdString();
    }

    // Runs SQL straight through sqlite on Path(), bypassing CParamDb. The error text is freed
    // whether or not it was set.
    void Make(const char* sql) const
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    QTemporaryDir m_dir;
};

// Connection() is shared across instances: each holder adds one to OpenCount, and the connection
// goes back to null only when the last holder is destroyed.
TEST_F(ParamDbTest, TwoReferencesShareOneConnection)
{
    {
        CParamDb first(Path().c_str());
        ASSERT_TRUE(first.HoldsReference());
        sqlite3* connection = CParamDb::Connection();
        EXPECT_EQ(CParamDb::OpenCount(), 1);
        {
            CParamDb second(Path().c_str());
            EXPECT_TRUE(second.HoldsReference());
            EXPECT_EQ(CParamDb::OpenCount(), 2);
            EXPECT_EQ(CParamDb::Connection(), connection);
        }
        EXPECT_EQ(CParamDb::OpenCount(), 1);
        EXPECT_EQ(CParamDb::Connection(), connection);
    }
    EXPECT_EQ(CParamDb::OpenCount(), 0);
    EXPECT_EQ(CParamDb::Connection(), nullptr);
}

// Opening a missing path neither creates the file nor takes a reference. Every later query fails
// without calling the sink or changing the text.
TEST_F(ParamDbTest, MissingFileIsNotCreatedAndHoldsNoReference)
{
    const std::string missing = Path("missing.db");
    {
        CParamDb db(missing.c_str());
        EXPECT_FALSE(db.HoldsReference());
        EXPECT_EQ(CParamDb::OpenCount(), 0);
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(missing)));

    CParamTable table(missing.c_str());
    EXPECT_FALSE(table.Open("I_English"));
    RecordingSink sink;
    EXPECT_FALSE(table.RunQuery("select Item from I_English", 1, sink));
    EXPECT_EQ(sink.begins, 0);
    std::string text = "kept";
    EXPECT_FALSE(table.QueryText("select Item from I_English", text));
    EXPECT_EQ(text, "kept");
}

// A table built without a path uses zyl.db in the current directory. The test changes into the
// temporary folder and returns to the previous directory at the end.
TEST_F(ParamDbTest, DefaultPathIsTheCurrentDirectorysZylDb)
{
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(::chdir(m_dir.path().toStdString().c_str()), 0);
    {
        CParamTable table;
        EXPECT_TRUE(table.Open("I_English"));
        std::string text;
        EXPECT_TRUE(table.QueryText("select Item from I_English where Item = 'I00'", text));
        EXPECT_EQ(text, "I00");
    }
    QFile::remove(QString::fromStdString(Path()));
    {
        CParamTable table;
        // With the file removed, Open fails and does not create it again.
        EXPECT_FALSE(table.Open("I_English"));
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path())));
    ASSERT_EQ(::chdir(previous), 0);
}

TEST_F(ParamDbTest, RunQueryBindsTheKindAndDeliversNamesWithTheFirstRow)
{
    CParamTable table(Path().c_str());
    ASSERT_TRUE(table.Open("I_English"));
    EXPECT_EQ(table.TableName(), "I_English");
    RecordingSink sink;
    // replace turns Ix24 into I324 and Ix02 into I302. The kind 2 is bound to the ?, so only the
    // two type 2 rows come back.
    EXPECT_TRUE(table.RunQuery("select replace(Item, 'x', 3)Item, Mean, Range, DefaultValue from I_English "
                               "where type = ? order by Item asc",
                               2, sink));
    // One result, and the column names arrive exactly once, together with the first row.
    EXPECT_EQ(sink.begins, 1);
    ASSERT_EQ(sink.columns.size(), 1u);
    EXPECT_THAT(sink.columns[0], ElementsAre("Item", "Mean", "Range", "DefaultValue"));
    ASSERT_EQ(sink.rows.size(), 2u);
    EXPECT_THAT(sink.rows[0], ElementsAre("I302", "mode", "E0-pid", "0"));
    EXPECT_THAT(sink.rows[1], ElementsAre("I324", "speed", "V[0,100]", "")); // NULL reads empty
}

TEST_F(ParamDbTest, KindOutsideOneToFourBindsNothingAndNoRowComesBack)
{
    CParamTable table(Path().c_str());
    ASSERT_TRUE(table.Open("I_English"));
    // For kinds outside one to four the ? stays unbound, which SQLite reads as NULL, so "type = ?"
    // matches no row; the query still succeeds and still begins a result.
    for (int kind : {0, 5, -1}) {
        RecordingSink sink;
        EXPECT_TRUE(table.RunQuery("select Item,Mean from I_English where type = ?", kind, sink)) << kind;
        EXPECT_EQ(sink.begins, 1);
        EXPECT_THAT(sink.columns, IsEmpty()) << "names come with the first row";
        EXPECT_THAT(sink.rows, IsEmpty());
    }
}

TEST_F(ParamDbTest, QueryThatCannotBePreparedTellsTheSinkNothing)
{
    CParamTable table(Path().c_str());
    // Open succeeds although M_English is not in this database; the failure only appears when the
    // query is prepared.
    ASSERT_TRUE(table.Open("M_English"));
    RecordingSink sink;
    EXPECT_FALSE(table.RunQuery("select Item,Mean from M_English where type = ?", 3, sink));
    EXPECT_FALSE(table.RunQuery("select from", 3, sink));
    EXPECT_EQ(sink.begins, 0);
}

TEST_F(ParamDbTest, QueryTextEndsWithTheLastRowOrKeepsTheTextWithoutRows)
{
    CParamTable table(Path().c_str());
    ASSERT_TRUE(table.Open("I_English"));
    std::string text;
    // Rows I00 then I01 are read; the text ends as the last row's range, the one from I01.
    EXPECT_TRUE(table.QueryText("select Range from I_English where type = 1 order by Item", text));
    EXPECT_EQ(text, "E0-a;1-b");
    EXPECT_TRUE(table.QueryText("select Range from I_English where Item like 'I%02' and type=2", text));
    EXPECT_EQ(text, "E0-pid");
    // No matching row keeps the earlier text and still returns true; a query that cannot be
    // prepared returns false and keeps it as well.
    EXPECT_TRUE(table.QueryText("select Range from I_English where Item = 'I99'", text));
    EXPECT_EQ(text, "E0-pid");
    EXPECT_FALSE(table.QueryText("select Nothing from I_English", text));
    EXPECT_EQ(text, "E0-pid");
}

TEST_F(ParamDbTest, DamagedFileFailsEveryQuery)
{
    // 4096 bytes of 'x' are not a valid database file; Open's result is not checked, since only
    // the queries' behaviour is tested.
    std::ofstream(Path("damaged.db"), std::ios::binary) << std::string(4096, 'x');
    CParamTable table(Path("damaged.db").c_str());
    table.Open("I_English");
    RecordingSink sink;
    EXPECT_FALSE(table.RunQuery("select Item from I_English where type = ?", 1, sink));
    EXPECT_EQ(sink.begins, 0);
    std::string text = "kept";
    EXPECT_FALSE(table.QueryText("select Item from I_English", text));
    EXPECT_EQ(text, "kept");
}

} // namespace
