/*
 * Tests the editor's file handling: line ends turned into CR LF, the text shown after loading,
 * text told apart from binary content, and a file's content replaced on disk.
 * NormaliseFileLineEnds is checked for its outcome (Converted, NotText or Unreadable), for the
 * text and error strings it hands back, and for whether the file on disk changed.
 * ReplaceFileContent is checked for kept permissions, links, read-only files, closed folders and
 * paths that are folders. Each fixture test works in its own CTempFolder, and FilesInFolder counts
 * the entries there to catch temporary files left behind.
 */
#include "programs/editor/DocumentFile.h"

#include "TempFolder.h"
#include "programs/editor/DocumentText.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct LineEndCase
{
    std::string text;
    std::string normalised;
};

class NormaliseLineEndsTest : public ::testing::TestWithParam<LineEndCase>
{
};

TEST_P(NormaliseLineEndsTest, EveryLineEndsInCarriageReturnAndLineFeed)
{
    EXPECT_EQ(NormaliseLineEnds(GetParam().text), GetParam().normalised);
}

// A lone "\r", "\r\n" and "\n" each end one line. In "a\r\r\nb" the first "\r" stands alone, which
// gives two line ends. A last line without an end gets one, and empty text stays empty.
INSTANTIATE_TEST_SUITE_P(LineEnds, NormaliseLineEndsTest,
                         ::testing::Values(LineEndCase{"a\nb\r\nc\rd", "a\r\nb\r\nc\r\nd\r\n"},
                                           LineEndCase{"a\r\nb\r\n", "a\r\nb\r\n"},
                                           LineEndCase{"\n\n", "\r\n\r\n"},
                                           LineEndCase{"a\r\r\nb", "a\r\n\r\nb\r\n"},
                                           LineEndCase{"\r", "\r\n"}, LineEndCase{"", ""},
                                           LineEndCase{"no end", "no end\r\n"}));

struct LoadCase
{
    std::string file;
    std::string shown;
};

class LoadedDocumentTextTest : public ::testing::TestWithParam<LoadCase>
{
};

TEST_P(LoadedDocumentTextTest, TabsBecomeFourSpacesAndLinesEndInLineFeed)
{
    EXPECT_EQ(LoadedDocumentText(GetParam().file), GetParam().shown);
}

// "\t\t" becomes eight spaces plus "\n", and CR LF becomes LF. A last line without an end gets
// "\n" added, and empty input stays empty.
INSTANTIATE_TEST_SUITE_P(Loading, LoadedDocumentTextTest,
                         ::testing::Values(LoadCase{"a\tb\r\nc", "a    b\nc\n"},
                                           LoadCase{"x\n\ny\n", "x\n\ny\n"}, LoadCase{"\t\t", "        \n"},
                                           LoadCase{"", ""}));

struct TextCase
{
    const char* what;
    std::string bytes;
    bool text;
};

class IsTextTest : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(IsTextTest, TellsTextInAnyCodePageFromBinaryContent)
{
    EXPECT_EQ(IsText(GetParam().bytes), GetParam().text) << GetParam().what;
}

// Text passes with bytes above 0x7F (UTF-8, GB18030, Latin-1) and with tab, form feed, CR and a
// trailing 0x1A. A NUL, DEL, a gzip header without NUL, and either UTF-16 mark all make the bytes
// count as binary.
INSTANTIATE_TEST_SUITE_P(
    Content, IsTextTest,
    ::testing::Values(TextCase{"empty", "", true},
                      TextCase{"program", "open prog 1\r\n\tG01 X1\f\nclose\r", true},
                      TextCase{"UTF-8 with its mark", "\xEF\xBB\xBF; \xE7\x94\xB5\xE6\x9C\xBA\n", true},
                      TextCase{"GB18030", "; \xB5\xE7\xBB\xFA \x81\x30\x89\x38\r\n", true},
                      TextCase{"Latin-1", "; Ma\xDF 25\xB0\n", true},
                      TextCase{"DOS end of file", "G01\r\n\x1A", true},
                      TextCase{"a NUL byte", std::string("M5\0end\n", 7), false},
                      TextCase{"shared library",
                               std::string("\x7F"
                                           "ELF\x02\x01\x01\0\0\n",
                                           10),
                               false},
                      TextCase{"gzip header without NUL", "\x1F\x8B\x08\x08\xA1\r\nx", false},
                      TextCase{"DEL", "a\x7F\n", false},
                      TextCase{"UTF-16 with its mark", "\xFF\xFE\x35\x75\x3A\x67", false},
                      TextCase{"UTF-16 big-endian mark", "\xFE\xFF\x75\x35", false}),
    [](const ::testing::TestParamInfo<TextCase>& info) {
        // Every character that is not a letter or digit becomes '_', so "UTF-8 with its mark"
        // becomes "UTF_8_with_its_mark", a name gtest accepts.
        std::string name = info.param.what;
        for (char& c : name)
            if (std::isalnum(static_cast<unsigned char>(c)) == 0)
                c = '_';
        return name;
    });

class DocumentFileTest : public ::testing::Test
{
protected:
    std::string Path(const char* name) const { return m_folder.Path(name); }
    // Files are written and read in binary mode, so no line-end translation changes the bytes
    // being compared.
    static void Write(const std::string& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // Every entry counts, subfolders included, so a stray temporary file shows up as a higher
    // number.
    size_t FilesInFolder() const
    {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(m_folder.Path()),
                                                 std::filesystem::directory_iterator()));
    }
    CTempFolder m_folder;
};

// A last line with no end gains CR LF as well. The text handed back must equal the file's new
// bytes, and writeError stays empty because the write succeeded.
TEST_F(DocumentFileTest, OpenWritesBackMixedLineEndsAsCarriageReturnAndLineFeed)
{
    const std::string path = Path("mixed.txt");
    Write(path, "open prog 1\nG01 X10\r\nG02 X0\rclose");
    std::string text;
    std::string error;
    std::string writeError;
    ASSERT_EQ(NormaliseFileLineEnds(path, text, error, writeError), LineEndOutcome::Converted) << error;
    EXPECT_EQ(writeError, "");
    EXPECT_EQ(text, "open prog 1\r\nG01 X10\r\nG02 X0\r\nclose\r\n");
    EXPECT_EQ(Read(path), text);
    EXPECT_EQ(FilesInFolder(), 1u) << "no temporary file left behind";
}

// Lines cycle through LF, CR LF and CR until the file passes 300000 bytes, so a read or write that
// stopped at some buffer size would leave the text short. EXPECT_TRUE on == keeps gtest from
// printing 300 KB strings when a check fails.
TEST_F(DocumentFileTest, OpenKeepsAllOfAFileOverOneHundredThousandBytes)
{
    const std::string path = Path("large.nc");
    std::string original;
    std::string expected;
    for (int line = 0; original.size() < 300000; ++line) {
        const std::string body = "N" + std::to_string(line) + " G01 X" + std::to_string(line * 3) + " Y-1.5";
        original += body + (line % 3 == 0 ? "\n" : line % 3 == 1 ? "\r\n" : "\r");
        expected += body + "\r\n";
    }
    original += "last line";
    expected += "last line\r\n";
    Write(path, original);

    std::string text;
    std::string error;
    std::string writeError;
    ASSERT_EQ(NormaliseFileLineEnds(path, text, error, writeError), LineEndOutcome::Converted) << error;
    EXPECT_EQ(text.size(), expected.size());
    EXPECT_TRUE(text == expected);
    EXPECT_TRUE(Read(path) == expected);
}

// The inode number is the same before and after, which shows the file was not swapped for a new
// one, although the outcome is still Converted.
TEST_F(DocumentFileTest, AFileAlreadyInCarriageReturnAndLineFeedIsNotRewritten)
{
    const std::string path = Path("crlf.txt");
    Write(path, "a\r\nb\r\n");
    struct stat before = {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    std::string text;
    std::string error;
    std::string writeError;
    ASSERT_EQ(NormaliseFileLineEnds(path, text, error, writeError), LineEndOutcome::Converted);
    struct stat after = {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(Read(path), "a\r\nb\r\n");
}

// The bytes hold NULs, so the length 18 must be passed explicitly. NotText leaves the file, the
// text argument and the folder untouched.
TEST_F(DocumentFileTest, AFileThatIsNotTextIsLeftByteForByte)
{
    const std::string path = Path("libcplc.so");
    std::string library("\x7F"
                        "ELF\x02\x01\x01\0\0\0\n\r\x03\0\r\n\t\xFF",
                        18);
    Write(path, library);
    std::string text = "kept";
    std::string error;
    std::string writeError;
    EXPECT_EQ(NormaliseFileLineEnds(path, text, error, writeError), LineEndOutcome::NotText);
    EXPECT_EQ(Read(path), library);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(FilesInFolder(), 1u);
}

// Unreadable leaves text as it was and puts the file's name in error.
TEST_F(DocumentFileTest, AMissingFileIsAnErrorWithItsName)
{
    std::string text = "kept";
    std::string error;
    std::string writeError;
    EXPECT_EQ(NormaliseFileLineEnds(Path("none.txt"), text, error, writeError), LineEndOutcome::Unreadable);
    EXPECT_NE(error.find("none.txt"), std::string::npos);
    EXPECT_EQ(text, "kept");
}

// Masking with 07777 keeps only the permission bits, so 0640 must survive the replacement. The
// count of 2 is prog.cfg and the folder "taken", which shows the failed attempt left no temporary
// file. A path inside a missing folder fails too.
TEST_F(DocumentFileTest, ReplacingKeepsThePermissionsAndAFailureLeavesNothingBehind)
{
    const std::string path = Path("prog.cfg");
    Write(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    std::string error;
    ASSERT_TRUE(ReplaceFileContent(path, "new text", error)) << error;
    EXPECT_EQ(Read(path), "new text");
    struct stat info = {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    // A folder where the file should go is refused and stays.
    const std::string folder = Path("taken");
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(ReplaceFileContent(folder, "text", error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(FilesInFolder(), 2u) << "no temporary file is left";

    EXPECT_FALSE(ReplaceFileContent(Path("no/such/folder/x.cfg"), "text", error));
}

// With mode 0444 the replace fails with "Permission denied" and leaves the content. Opening still
// hands back CR LF text, but the file stays LF on disk, and writeError names the file.
TEST_F(DocumentFileTest, AReadOnlyFileIsNeitherReplacedNorRewrittenOnOpen)
{
    const std::string path = Path("locked.cfg");
    Write(path, "old\n");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    std::string error;
    EXPECT_FALSE(ReplaceFileContent(path, "new", error));
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
    EXPECT_EQ(Read(path), "old\n");

    // Open still gives the converted text, and says why the file kept its line ends.
    std::string text;
    std::string writeError;
    ASSERT_EQ(NormaliseFileLineEnds(path, text, error, writeError), LineEndOutcome::Converted);
    EXPECT_EQ(text, "old\r\n");
    EXPECT_NE(writeError.find("locked.cfg"), std::string::npos);
    EXPECT_EQ(Read(path), "old\n");
    EXPECT_EQ(FilesInFolder(), 1u);
}

// Writing through the symlink must change the target and keep the link a link, and both
// hard-linked names must see the change. The three entries are the target, the symlink and the
// hard link.
TEST_F(DocumentFileTest, LinksKeepPointingAtTheFileThatIsWritten)
{
    const std::string target = Path("real.cfg");
    const std::string symbolic = Path("link.cfg");
    const std::string hard = Path("second-name.cfg");
    Write(target, "old");
    std::filesystem::create_symlink(target, symbolic);
    std::filesystem::create_hard_link(target, hard);
    std::string error;

    ASSERT_TRUE(ReplaceFileContent(symbolic, "through the link", error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(symbolic));
    EXPECT_EQ(Read(target), "through the link");
    EXPECT_EQ(Read(hard), "through the link") << "both names of the file see the change";

    ASSERT_TRUE(ReplaceFileContent(hard, "by its second name", error)) << error;
    EXPECT_EQ(Read(target), "by its second name");
    EXPECT_EQ(FilesInFolder(), 3u) << "no temporary file left behind";
}

// With mode 0555 no new file can be created beside prog.cfg, yet the file itself is writable, so
// the replace must still succeed in place. The mode is restored right after the call, before any
// check, so the folder is open again whatever the result.
TEST_F(DocumentFileTest, AWritableFileInAFolderClosedToTheUserIsWrittenInPlace)
{
    const std::string folder = Path("closed");
    std::filesystem::create_directory(folder);
    const std::string path = folder + "/prog.cfg";
    Write(path, "old");
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    std::string error;
    const bool saved = ReplaceFileContent(path, "new", error);
    ::chmod(folder.c_str(), 0755);
    EXPECT_TRUE(saved) << error;
    EXPECT_EQ(Read(path), "new");
}

} // namespace
