// vekcnc as a user runs it: what it prints for a small program in each
// reading, the picture, and its exit status for what goes wrong.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// A status of -1 means popen failed or the tool did not exit normally.
struct ToolRun
{
    int status = -1;
    std::string output;
};

ToolRun RunVekCnc(const std::string& arguments)
{
    ToolRun run;
    // Sends stderr into the same pipe, so usage errors can be found in output.
    const std::string command = std::string(VEKCNC_PROGRAM) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    std::size_t got = 0;
    // Reads until end of file, so the output is complete before pclose collects the exit status.
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, got);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class VekCncTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_folder);
        std::ofstream(m_folder / "part.nc") << "G21 G90 G17\nG0 X0 Y5\nG1 X0 Y0\nG1 X10\nG3 X20 Y10 I0 J10\n"
                                               "G2 X30 Y0 R10\nG2 X30 Y0 I-5 J0\nG92 X0\n";
        std::ofstream(m_folder / "part.cnc") << "G01 X0 Y0\nM2D\nG01 X10 Y0\nM1D\nG03 X-10 Y0 I-10 J0\nM2D\n";
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string File(const char* name) const { return (m_folder / name).string(); }

    // The process id in the folder name keeps concurrent runs apart, and TearDown removes the
    // folder.
    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() / ("vekcnc-test-" + std::to_string(::getpid()));
};

} // namespace

TEST_F(VekCncTest, PrintsWhatEachReadingDraws)
{
    struct Case
    {
        std::string arguments;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {File("part.nc") + " --standard",
         {"lines: 8\n", "straight moves: 3\n", "arcs: 3\n", "full circles: 1\n",
          "extents: X 0.0000 .. 30.0000, Y -5.0000 .. 10.0000 (30.0000 x 15.0000)\n",
          "feed path length: 77.8319 mm\n", // 15, two quarters 2 * 5 pi, a circle of radius 5: 10 pi
          "travel path length: 5.0000 mm\n", "lines not understood: 1\n", "  line 8: G92 X0\n"}},
        {File("part.cnc"),
         {"lines: 6\n", "segments: 2\n", "straight moves: 1\n", "arcs: 1\n",
          "extents: X -10.0000 .. 10.0000, Y 0.0000 .. 10.0000 (20.0000 x 10.0000)\n",
          "feed path length: 31.4159\n", "travel path length: 10.0000\n"}},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunVekCnc(c.arguments);
        EXPECT_EQ(run.status, 0) << run.output;
        for (const std::string& line : c.lines)
            EXPECT_NE(run.output.find(line), std::string::npos) << "missing: " << line << "in:\n"
                                                                << run.output;
    }
}

TEST_F(VekCncTest, DrawsAPictureAndSaysWhatWentWrong)
{
#ifdef VEKCNC_DRAWS_PICTURES
    // Only builds that define VEKCNC_DRAWS_PICTURES can write a PNG. The 1000-byte floor checks
    // that the file is more than a header.
    const ToolRun picture = RunVekCnc(File("part.nc") + " --standard --png " + File("part.png"));
    EXPECT_EQ(picture.status, 0) << picture.output;
    EXPECT_GT(std::filesystem::file_size(File("part.png")), 1000u);
#else
    EXPECT_EQ(RunVekCnc(File("part.nc") + " --png " + File("part.png")).status, 1); // built without Qt
#endif

    struct Case
    {
        std::string arguments;
        int status;
        std::string says;
    };
    // The exit status is 1 for a file that cannot be read, 2 for any usage error, and 0 for
    // --help.
    const Case cases[] = {
        {File("missing.nc"), 1, "cannot be read"},
        {"", 2, "no CNC file given"},
        {File("part.nc") + " --fast", 2, "unknown option --fast"},
        {File("part.nc") + " --png", 2, "--png needs"},
        {File("part.nc") + " " + File("part.cnc"), 2, "one file at a time"},
        {"--help", 0, "usage: vekcnc"},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunVekCnc(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
}
