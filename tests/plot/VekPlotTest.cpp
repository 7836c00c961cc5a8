// vekplot: its command line, and what it prints and writes for a file.
#include "PlotTestData.h"
#include "tools/VekPlotOptions.h"
#include "tools/VekPlotRun.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The arguments given to ParseOptions, whether they must be accepted, and a part of the error text
// that must appear.
struct OptionsCase
{
    std::vector<std::string> args;
    bool valid;
    std::string error; // part of it
};

class VekPlotOptions : public testing::TestWithParam<OptionsCase>
{
};

TEST_P(VekPlotOptions, AcceptOrRefuseWithAReason)
{
    vekplot::Options options;
    std::string error;
    EXPECT_EQ(vekplot::ParseOptions(GetParam().args, options, error), GetParam().valid);
    // An empty expected part is found in any string, so accepted cases pass whatever error holds,
    // while refused cases must name their reason.
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// Each case is named "Case" plus its index, because gtest names may hold only letters, digits and
// underscores, and the arguments hold other characters.
INSTANTIATE_TEST_SUITE_P(
    Lines, VekPlotOptions,
    testing::Values(OptionsCase{{"data.txt"}, true, ""},
                    OptionsCase{
                        {"data.txt", "--preset", "track", "--unit", "count", "--csv", "a.csv"}, true, ""},
                    OptionsCase{{}, false, "FILE is missing"},
                    OptionsCase{{"data.txt", "--preset", "Nothing"}, false, "unknown preset \"Nothing\""},
                    OptionsCase{{"data.txt", "--unit", "inch"}, false, "--unit is mm or count"},
                    OptionsCase{{"data.txt", "--csv"}, false, "--csv needs a value"},
                    OptionsCase{{"a.txt", "b.txt"}, false, "one FILE only"},
                    OptionsCase{{"data.txt", "--bogus"}, false, "unknown option --bogus"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

class VekPlotRun : public testing::Test
{
protected:
    // remove_all comes before create_directories, so a folder left by an earlier run with the same
    // name and process id starts out empty.
    void SetUp() override
    {
        // Cases run side by side as processes of their own: a folder each.
        m_folder =
            fs::temp_directory_path() /
            ("veruda-vekplot-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }
    std::string Path(const char* name) const { return (m_folder / name).string(); }

    // A parse failure is reported, but the run still goes on with whatever the options hold. Both
    // streams are cleared, so each call's output stands on its own. The empty last argument is the
    // PNG writer: with it empty, the file test expects --png to fail with kExitFile.
    int Run(std::vector<std::string> args)
    {
        vekplot::Options options;
        std::string error;
        EXPECT_TRUE(vekplot::ParseOptions(args, options, error)) << error;
        out.str({});
        err.str({});
        return vekplot::Run(options, out, err, {});
    }

    fs::path m_folder;
    std::ostringstream out;
    std::ostringstream err;
};

// The inner block closes the ofstream, so the file is flushed before Run reads it. LaggingMotion
// with lags 2.0 and 3.0 must come out as delays of -2 ms and -3 ms for axes 1 and 2. The header
// "A=4000,B=2000" must come out as the printed axis scales.
TEST_F(VekPlotRun, PrintsSamplesScalesAndDelaysAndWritesCsvAndSvg)
{
    {
        std::ofstream file(Path("g.txt"));
        file << GatheredText(
            1000, [](std::size_t i) { return LaggingMotion(i, 2.0, 3.0); }, "A=4000,B=2000\n");
    }
    EXPECT_EQ(Run({Path("g.txt"), "--csv", Path("g.csv"), "--svg", Path("g.svg"), "--preset", "FollorError"}),
              vekplot::kExitDone)
        << err.str();
    EXPECT_EQ(out.str(),
              "samples: 1000\naxis scales: A=4000 B=2000 counts/mm\ndelays: axis 1 -2 ms, axis 2 -3 ms\n");
    std::ifstream csv(Path("g.csv"));
    std::string header;
    std::getline(csv, header);
    // rfind from position 0 matches only at the start, so this checks that the CSV header begins
    // with the time and axis-1 command position columns.
    EXPECT_EQ(header.rfind("Time [ms],#1 CmdPos [mm]", 0), 0u);
    std::ifstream svg(Path("g.svg"));
    const std::string text((std::istreambuf_iterator<char>(svg)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("#2 FolErr [mm]"), std::string::npos);
    EXPECT_NE(text.find("</svg>"), std::string::npos);
}

// Two gathered lines are followed by "garbage". The report must give the two samples read, the
// line where reading stopped, and the scale it assumed because no header line was found.
TEST_F(VekPlotRun, SaysWhereTheReadingStoppedAndWhatItAssumed)
{
    {
        std::ofstream file(Path("g.txt"));
        file << GatheredText(2, [](std::size_t i) { return LaggingMotion(i, 0, 0); }) << "garbage\n";
    }
    EXPECT_EQ(Run({Path("g.txt")}), vekplot::kExitDone);
    EXPECT_NE(out.str().find("samples: 2\nreading stopped at line 3"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("(no header line: taken as 1000)"), std::string::npos);
}

// Three failures, each ending with kExitFile: an input file that is missing, a CSV path inside a
// folder that does not exist, and PNG output when Run was given no PNG writer.
TEST_F(VekPlotRun, FilesThatCannotBeReadOrWrittenFailWithTheReason)
{
    EXPECT_EQ(Run({Path("missing.txt")}), vekplot::kExitFile);
    EXPECT_NE(err.str().find("cannot read"), std::string::npos);
    {
        std::ofstream file(Path("g.txt"));
        file << GatheredText(5, [](std::size_t i) { return LaggingMotion(i, 0, 0); });
    }
    EXPECT_EQ(Run({Path("g.txt"), "--csv", Path("no/such/folder/g.csv")}), vekplot::kExitFile);
    EXPECT_NE(err.str().find("cannot write"), std::string::npos);
    EXPECT_EQ(Run({Path("g.txt"), "--png", Path("g.png")}), vekplot::kExitFile) << "no PNG writer given";
}

} // namespace
