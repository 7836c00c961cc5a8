/*
 * Exercises CStdFile, built from a path and a mode number, against real files in a temporary
 * folder that each test gets to itself. The fixture writes exact bytes with WriteRaw, opens a
 * CStdFile on them and gathers lines with ReadAllLines, or writes through WriteText and checks the
 * bytes on disk with ReadRaw. Together the cases pin down how lines are split, which modes read
 * and which write, truncating versus appending, and how a file that failed to open or was closed
 * behaves. Each test calls Open before it reads or writes.
 */
#include "app/base/StdFile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

class StdFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and the test name keep the folder apart from parallel test runs and from
        // the other tests, e.g. stdfile-1234-WriteTruncatesAndAppendKeeps.
        m_dir = fs::temp_directory_path() / ("stdfile-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything an earlier run with the same process id left behind, so every test
        // starts from an empty folder.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }

    std::string WriteRaw(const std::string& name, const std::string& bytes) const
    {
        const std::string path = PathOf(name);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // it before CStdFile opens the path; binary mode keeps every \r and \n as given.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    static std::string ReadRaw(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        // Reads the whole file as raw bytes; an unopened stream yields an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Every line ReadLine hands out, until it returns false.
    static std::vector<std::string> ReadAllLines(CStdFile& file)
    {
        std::vector<std::string> lines;
        std::string line;
        while (file.ReadLine(line))
            lines.push_back(line);
        EXPECT_TRUE(line.empty()) << "a failed read leaves no stale text behind";
        return lines;
    }

    fs::path m_dir;
};

struct ReadCase
{
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

TEST_F(StdFileTest, ReadLineSplitsAsTheLineRulesSay)
{
    // Blank lines are skipped rather than returned empty, and a last line with no line end still
    // counts, e.g. "ab\r\n\r\ncd" gives just "ab" and "cd".
    const std::vector<ReadCase> cases = {
        {"crlf pairs and a blank line", "ab\r\n\r\ncd", {"ab", "cd"}},
        {"leading line ends are skipped", "\n\r\n\rab\n", {"ab"}},
        {"lone CR and lone LF both end a line", "a\rb\nc", {"a", "b", "c"}},
        {"NUL ends the line it is in", std::string("ab\0cd\n", 6), {"ab", "cd"}},
        {"0xFF is an ordinary byte",
         "a\xff"
         "b\n\xff\n",
         {"a\xff"
          "b",
          "\xff"}},
        {"UTF-8 arrives whole", "\xe6\xb5\x8b\xe8\xaf\x95\r\n", {"\xe6\xb5\x8b\xe8\xaf\x95"}},
        {"spaces and tabs are kept", " \tx \r\n", {" \tx "}},
        {"empty file", "", {}},
        {"only line ends", "\r\n\r\n\n", {}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case rewrites the same in.txt; the CStdFile is scoped to one pass of the loop, so
        // the previous one is gone before the file is written again.
        CStdFile file(WriteRaw("in.txt", c.bytes), 0);
        ASSERT_TRUE(file.Open());
        EXPECT_EQ(ReadAllLines(file), c.lines);
    }
}

TEST_F(StdFileTest, ReadLineReplacesWhatTheCallerPassedIn)
{
    CStdFile file(WriteRaw("in.txt", "ab\r\ncd"), 0);
    ASSERT_TRUE(file.Open());
    // Starting with "stale" shows that ReadLine assigns the line rather than appending to it.
    std::string line = "stale";
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, "ab");
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, "cd");
    EXPECT_FALSE(file.ReadLine(line));
}

TEST_F(StdFileTest, ModesOtherThanWriteAndAppendRead)
{
    // None of 0, 3 or -1 is kWrite or kAppend, so each must open an existing file for reading and
    // turn WriteText down.
    for (int mode : {0, 3, -1}) {
        CStdFile file(WriteRaw("in.txt", "x"), mode);
        ASSERT_TRUE(file.Open()) << mode;
        std::string line;
        EXPECT_TRUE(file.ReadLine(line)) << mode;
        EXPECT_FALSE(file.WriteText("y")) << mode;
    }
}

TEST_F(StdFileTest, WriteTruncatesAndAppendKeeps)
{
    const std::string path = WriteRaw("out.txt", "old\n");
    {
        // The inner scopes end each CStdFile before ReadRaw looks at the bytes it wrote.
        CStdFile file(path, CStdFile::kAppend);
        ASSERT_TRUE(file.Open());
        EXPECT_TRUE(file.WriteText("more\r\n"));
    }
    EXPECT_EQ(ReadRaw(path), "old\nmore\r\n");
    {
        CStdFile file(path, CStdFile::kWrite);
        ASSERT_TRUE(file.Open());
        // kWrite truncates, so "old\nmore\r\n" is gone and only these four bytes remain, 0xFF
        // included, written unchanged.
        EXPECT_TRUE(file.WriteText("new\xff"));
        file.Close();
        EXPECT_FALSE(file.IsOpen());
    }
    EXPECT_EQ(ReadRaw(path), "new\xff");
}

TEST_F(StdFileTest, EmptyTextAndClosedFileWriteNothing)
{
    CStdFile file(PathOf("out.txt"), CStdFile::kWrite);
    EXPECT_FALSE(file.WriteText("early")) << "not opened yet";
    ASSERT_TRUE(file.Open());
    // Empty text returns false even on an open file, so false does not always mean the file is
    // unusable.
    EXPECT_FALSE(file.WriteText(""));
    file.Close();
    EXPECT_FALSE(file.WriteText("late"));
    EXPECT_EQ(ReadRaw(PathOf("out.txt")), "");
}

TEST_F(StdFileTest, OpenFailsCleanlyAndReadsNothing)
{
    CStdFile missing(PathOf("missing.txt"), CStdFile::kRead);
    EXPECT_FALSE(missing.Open());
    std::string line = "x";
    EXPECT_FALSE(missing.ReadLine(line));
    // A failed ReadLine also empties the caller's string.
    EXPECT_TRUE(line.empty());

    CStdFile noFolder(PathOf("no/such/folder.txt"), CStdFile::kWrite);
    EXPECT_FALSE(noFolder.Open());
    EXPECT_FALSE(noFolder.WriteText("x"));

    std::string path;
    // GetPath still reports the path given to the constructor after Open has failed.
    noFolder.GetPath(path);
    EXPECT_EQ(path, PathOf("no/such/folder.txt"));
}

TEST_F(StdFileTest, ReopeningStartsFromTheBeginning)
{
    CStdFile file(WriteRaw("in.txt", "one\ntwo\n"), 0);
    ASSERT_TRUE(file.Open());
    std::string line;
    ASSERT_TRUE(file.ReadLine(line));
    // A second Open while already open starts again at "one" instead of carrying on with "two".
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, "one");
}

} // namespace
