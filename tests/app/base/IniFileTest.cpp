/*
 * Tests CIniFile on files written into a fresh CSettingsTestFolder for each case, every object
 * made with kLimit as its value limit. Find and ReadString are checked for how they match sections
 * and keys and which lines they skip. WriteString must change only one key's line, or add lines in
 * the file's own line-end style. The tests also cover refused names and values, values cut on read
 * and refused on write, garbage files and blocked paths. The last tests check that the file is
 * replaced without leaving a temporary file, that its mode and symbolic link are kept, and that
 * concurrent writes lose nothing.
 */
#include "app/base/IniFile.h"

#include "app/base/IniText.h"
#include "app/base/SettingsTestFolder.h"

#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::string_literals;

// The longest value stored: reads cut to it and writes refuse anything longer.
constexpr std::size_t kLimit = 127;

// One lookup: the file's text, the names asked for, and what Find must give (nullopt for a key not
// found).
struct FindCase
{
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    std::optional<std::string> value;
};

TEST(IniFile, FindsValuesAsAnIniReaderDoes)
{
    // Section and key names match without ASCII case and without surrounding blanks, and only the
    // first section or key of a repeated name counts. Lines starting with ';' or '#', and lines
    // with no '=', hold no key. A line opening with '[' but lacking ']' ends the current section.
    // A value runs to the line end or to a NUL byte.
    const std::vector<FindCase> cases = {
        {"names ignore ASCII case", "[commparas]\r\nipaddress=1.2.3.4\r\n", "CommParas", "IPAddress",
         "1.2.3.4"},
        {"white space around names and value", "[ S ]\n \t k \t=  v w \t\n", "S", "k", "v w"},
        {"an empty value is a value", "[S]\nk=\n", "S", "k", ""},
        {"a value keeps later '=' and ';'", "[S]\nk=a=b ; c\n", "S", "k", "a=b ; c"},
        {"UTF-8 passes through", "[S]\nk=\xE4\xB8\xAD\xE6\x96\x87\n", "S", "k", "\xE4\xB8\xAD\xE6\x96\x87"},
        {"last line without a line end", "[S]\r\nk=v", "S", "k", "v"},
        {"a NUL ends the value", std::string("[S]\nk=ab\0cd\n", 12), "S", "k", "ab"},
        {"a byte order mark before the first section", "\xEF\xBB\xBF[S]\r\nk=1\r\n", "S", "k", "1"},
        {"missing key", "[S]\nk=1\n", "S", "j", std::nullopt},
        {"missing section", "[S]\nk=1\n", "T", "k", std::nullopt},
        {"keys before the first section belong to none", "k=1\n[S]\n", "S", "k", std::nullopt},
        {"comment lines hold no keys", "[S]\n;k=1\n#j=2\n", "S", "k", std::nullopt},
        {"the first of two sections", "[S]\nk=1\n[s]\nk=2\nj=3\n", "S", "k", "1"},
        {"only the first of two sections", "[S]\nk=1\n[s]\nk=2\nj=3\n", "S", "j", std::nullopt},
        {"the first of two keys", "[S]\nk=1\nK=2\n", "S", "k", "1"},
        {"a '[' line without ']' ends the section", "[S]\nk=1\n[T\nj=2\n", "S", "j", std::nullopt},
        {"a line without '=' is no key", "[S]\nk\nk=3\n", "S", "k", "3"},
        {"the section's name stops at ']'", "[S] trailing\nk=1\n", "S", "k", "1"},
        {"a key of another section", "[S]\nk=1\n[T]\nj=2\n", "S", "j", std::nullopt},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.name);
        CSettingsTestFolder folder;
        const CIniFile file(folder.Write("Settings.ini", c.text), kLimit);
        EXPECT_EQ(file.Find(c.section, c.key), c.value);
        // ReadString gives the default exactly where Find gives nullopt, and otherwise the found
        // value, even an empty one.
        EXPECT_EQ(file.ReadString(c.section, c.key, "default"), c.value.value_or("default"));
    }
}

// Comments, odd spacing, CRLF and LF mixed, a duplicate section and a last
// line without a line end.
const std::string kFixture = "; VerUda settings\r\n"
                             "[CommParas]\r\n"
                             "  CommType =  0   \r\n"
                             "IPAddress=10.0.0.1\n"
                             "# note\r\n"
                             "\r\n"
                             "[PLCParas]\n"
                             "PlcFilePath = /opt/plc\n"
                             "\n"
                             "[commparas]\r\n"
                             "IPPort=6000\r\n"
                             "tail without equals";

// One write: the text before it, the key and value to set, and the whole text expected after it.
struct EditCase
{
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

// Returns the text with the first occurrence of from replaced by to. When from is missing, the
// test fails and the text comes back unchanged, so a mistyped case cannot pass silently.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(IniFile, WritingOneKeyKeepsEveryOtherByte)
{
    // A changed key keeps its leading blanks, its spelling, the blanks around '=' and its own line
    // end, but trailing blanks are dropped: "  CommType =  0   " becomes "  CommType =  2". A new
    // key goes after the last non-blank line of the first matching section. New lines take the
    // line end of the file's first line, so a CRLF file gets CRLF even inside an LF section. An
    // empty file gets CRLF.
    const std::vector<EditCase> cases = {
        {"a key's line keeps its spelling, spacing and CRLF", kFixture, "CommParas", "CommType", "2",
         Replaced(kFixture, "  CommType =  0   \r\n", "  CommType =  2\r\n")},
        {"a key's LF line keeps its LF", kFixture, "commPARAS", "ipaddress", "192.6.6.6",
         Replaced(kFixture, "IPAddress=10.0.0.1\n", "IPAddress=192.6.6.6\n")},
        {"a new key follows the last non-blank line of the first section", kFixture, "CommParas", "IPPort",
         "7000", Replaced(kFixture, "# note\r\n", "# note\r\nIPPort=7000\r\n")},
        {"new lines end as the file's first line", kFixture, "PLCParas", "PlcCompliePath", "/opt/gcc",
         Replaced(kFixture, "/opt/plc\n", "/opt/plc\nPlcCompliePath=/opt/gcc\r\n")},
        {"a new section goes at the end after a blank line", kFixture, "New", "k", "v",
         kFixture + "\r\n\r\n[New]\r\nk=v\r\n"},
        {"an empty value", kFixture, "PLCParas", "PlcFilePath", "",
         Replaced(kFixture, "PlcFilePath = /opt/plc\n", "PlcFilePath = \n")},
        {"white space around a value is not stored", kFixture, "CommParas", "IPAddress", "  1.2.3.4 \t",
         Replaced(kFixture, "IPAddress=10.0.0.1\n", "IPAddress=1.2.3.4\n")},
        {"an LF file gets LF lines", "[S]\nk=1\n", "S", "j", "2", "[S]\nk=1\nj=2\n"},
        {"a last line without a line end gets one", "[S]\nk=1", "S", "j", "2", "[S]\nk=1\nj=2\n"},
        {"an empty file gets CRLF", "", "S", "k", "v", "[S]\r\nk=v\r\n"},
        {"a blank last line is not doubled", "[A]\r\nx=1\r\n\r\n", "B", "k", "v",
         "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
        {"a key before the first section is left alone", "k=0\r\n[S]\r\n", "S", "k", "1",
         "k=0\r\n[S]\r\nk=1\r\n"},
        {"an empty section in the middle", "[A]\r\n[B]\r\nx=1\r\n", "A", "k", "v",
         "[A]\r\nk=v\r\n[B]\r\nx=1\r\n"},
        {"a byte order mark stays", "\xEF\xBB\xBF[S]\r\nk=1\r\n", "S", "k", "2",
         "\xEF\xBB\xBF[S]\r\nk=2\r\n"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        CSettingsTestFolder folder;
        const std::string path = folder.Write("Settings.ini", c.before);
        const CIniFile file(path, kLimit);
        ASSERT_TRUE(file.WriteString(c.section, c.key, c.value));
        EXPECT_EQ(CSettingsTestFolder::Read(path), c.after);
        // The value reads back without its surrounding blanks, which is how WriteString stores it.
        EXPECT_EQ(file.ReadString(c.section, c.key, "default"), CIniText::Trim(c.value));
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"Settings.ini"}) << "no temporary file left";
    }
}

TEST(IniFile, MissingFileReadsDefaultsAndIsCreatedWithCrlf)
{
    // Reading a missing file gives the default and creates nothing. The first write creates the
    // file with CRLF lines, and the second adds to the same section.
    CSettingsTestFolder folder;
    const std::string path = folder.PathOf("Settings.ini");
    const CIniFile file(path, kLimit);
    EXPECT_EQ(file.ReadString("S", "k", "fallback"), "fallback");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{}) << "reading creates nothing";

    ASSERT_TRUE(file.WriteString("S", "k", "v"));
    ASSERT_TRUE(file.WriteString("S", "j", "w"));
    EXPECT_EQ(CSettingsTestFolder::Read(path), "[S]\r\nk=v\r\nj=w\r\n");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"Settings.ini"});
}

struct RefusedCase
{
    const char* name;
    std::string section;
    std::string key;
    std::string value;
};

TEST(IniFile, RefusesWhatALineCannotHoldAndChangesNothing)
{
    // None of these could be written as a line that reads back the same. A ']' or blanks would
    // change the section name, and '=' or a leading ';' or '[' would change the key. A line end or
    // NUL would split or cut the value, and a value over the limit would be cut on read.
    const std::vector<RefusedCase> cases = {
        {"']' in a section name", "a]b", "k", "v"},
        {"empty section name", "", "k", "v"},
        {"white space around a section name", " S", "k", "v"},
        {"'=' in a key", "CommParas", "k=1", "v"},
        {"empty key", "CommParas", "", "v"},
        {"a key that reads as a comment", "CommParas", ";k", "v"},
        {"a key that reads as a section", "CommParas", "[k", "v"},
        {"LF in a value", "CommParas", "IPAddress", "two\nlines"},
        {"CR in a value", "CommParas", "IPAddress", "two\rlines"},
        {"NUL in a value", "CommParas", "IPAddress", std::string("nul\0x", 5)},
        {"a value one longer than the limit", "CommParas", "IPAddress", std::string(kLimit + 1, 'x')},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        CSettingsTestFolder folder;
        const std::string path = folder.Write("Settings.ini", kFixture);
        EXPECT_FALSE(CIniFile(path, kLimit).WriteString(c.section, c.key, c.value));
        EXPECT_EQ(CSettingsTestFolder::Read(path), kFixture);

        // The same refusal against a file that does not exist yet must not create it.
        const std::string missing = folder.PathOf("missing.ini");
        EXPECT_FALSE(CIniFile(missing, kLimit).WriteString(c.section, c.key, c.value));
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"Settings.ini"}) << "nothing created";
    }
}

// Reads cut a long value as the fixed read buffer would; writes refuse it, so
// that every value written reads back unchanged.
TEST(IniFile, LongValuesAreCutOnReadAndRefusedOnWrite)
{
    for (const std::size_t limit : {std::size_t{127}, std::size_t{511}}) {
        SCOPED_TRACE(limit);
        CSettingsTestFolder folder;
        std::string longValue;
        // 600 letters cycling a to z, longer than either limit, so any cut shows where it fell.
        for (std::size_t i = 0; i < 600; ++i)
            longValue += static_cast<char>('a' + i % 26);
        const std::string text = "[S]\r\nlong=" + longValue + "\r\n";
        const std::string path = folder.Write("Settings.ini", text);
        const CIniFile file(path, limit);

        // A read cuts the value to exactly limit characters.
        EXPECT_EQ(file.ReadString("S", "long", ""), longValue.substr(0, limit));

        EXPECT_FALSE(file.WriteString("S", "k", longValue.substr(0, limit + 1)));
        EXPECT_EQ(CSettingsTestFolder::Read(path), text);

        ASSERT_TRUE(file.WriteString("S", "k", longValue.substr(0, limit)));
        EXPECT_EQ(file.ReadString("S", "k", ""), longValue.substr(0, limit));
        // Blanks around a value are trimmed before the limit is checked, so limit characters with
        // padding are accepted.
        ASSERT_TRUE(file.WriteString("S", "padded", "  " + longValue.substr(0, limit) + "  "))
            << "the limit applies to what is stored";

        // A cut that ends in blanks drops them, so that the value saves and
        // reads back the same.
        std::string blankAtCut = longValue;
        // With limit 127, characters 125 and 126 become blanks, so the cut of 127 ends in two
        // blanks; the reader drops them and gives 125 characters.
        blankAtCut[limit - 2] = ' ';
        blankAtCut[limit - 1] = '\t';
        const std::string cutText = "[S]\r\nlong=" + blankAtCut + "\r\n";
        const CIniFile cutFile(folder.Write("Cut.ini", cutText), limit);
        const std::string cut = cutFile.ReadString("S", "long", "");
        EXPECT_EQ(cut, blankAtCut.substr(0, limit - 2));
        // The trimmed cut is within the limit, so it writes and reads back unchanged.
        ASSERT_TRUE(cutFile.WriteString("S", "long", cut));
        EXPECT_EQ(cutFile.ReadString("S", "long", ""), cut);
    }
}

// 8192 pseudo-random bytes from a fixed seed, so every run sees the same bytes. A NUL and a stray
// '[', '=' and ']' on lines of their own are appended; the length 9 keeps the NUL in the string.
std::string BinaryGarbage()
{
    std::mt19937 random(20240611);
    std::string bytes;
    for (int i = 0; i < 8192; ++i)
        bytes += static_cast<char>(random() & 0xFF);
    bytes += std::string("\0\n[\n=\r\n]\n", 9);
    return bytes;
}

struct BadFileCase
{
    const char* name;
    std::string bytes;
    const char* key; // read from section S
    std::string expected;
};

TEST(IniFile, BadFilesReadWhatParsesAndKeepTheirBytesOnWrite)
{
    const std::string tenThousand(10000, 'x');
    // Reading takes what still parses. A header stays a header even with NUL and junk after its
    // ']'. The line "k\0=1" gives no key k, while "k=2" followed by NULs gives 2. Over-long keys
    // and lines without '=' are skipped, but an over-long broken header still ends the section.
    const std::vector<BadFileCase> cases = {
        {"binary garbage", BinaryGarbage(), "k", "default"},
        {"NUL bytes", "\0\0junk\r\n[S]\0 junk\r\nk\0=1\r\nk=2\0\0\r\n"s, "k", "2"},
        {"a 10,000-character value", "[S]\r\nk=" + tenThousand + "\r\n", "k", tenThousand.substr(0, kLimit)},
        {"a 10,000-character key", "[S]\r\n" + tenThousand + "=1\r\nk=2\r\n", "k", "2"},
        {"a 10,000-character line without '='", "[S]\r\n" + tenThousand + "\r\nk=3\r\n", "k", "3"},
        {"a 10,000-character broken header ends the section", "[S]\r\nj=1\r\n[" + tenThousand + "\r\nk=4\r\n",
         "k", "default"},
        {"duplicate sections read from the first", "[S]\r\nj=1\r\n[S]\r\nk=2\r\n", "k", "default"},
    };
    for (const BadFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        CSettingsTestFolder folder;
        const std::string path = folder.Write("Settings.ini", c.bytes);
        const CIniFile file(path, kLimit);
        EXPECT_EQ(file.ReadString("S", c.key, "default"), c.expected);

        ASSERT_TRUE(file.WriteString("Fresh", "k", "v"));
        const std::string after = CSettingsTestFolder::Read(path);
        // The write appends a new section, so the old bytes must be the unchanged start of the new
        // file.
        EXPECT_EQ(after.substr(0, c.bytes.size()), c.bytes) << "every old byte kept";
        EXPECT_EQ(file.ReadString("Fresh", "k", "default"), "v");
        // The old read result also survives the write.
        EXPECT_EQ(file.ReadString("S", c.key, "default"), c.expected);
    }
}

TEST(IniFile, DuplicateSectionsAreWrittenInTheFirst)
{
    CSettingsTestFolder folder;
    // The write matches the first [S] without case and adds k there. The second section's k stays
    // in the file but is no longer the one read.
    const std::string path = folder.Write("Settings.ini", "[S]\r\nj=1\r\n[S]\r\nk=2\r\n");
    const CIniFile file(path, kLimit);
    ASSERT_TRUE(file.WriteString("s", "k", "3"));
    EXPECT_EQ(CSettingsTestFolder::Read(path), "[S]\r\nj=1\r\nk=3\r\n[S]\r\nk=2\r\n");
    EXPECT_EQ(file.ReadString("S", "k", ""), "3");
}

// Ways a write can be blocked, each set up by MakeBlocked.
enum class Blocker
{
    ReadOnlyFile,
    ReadOnlyFolder,
    ReadOnlyFolderNewFile,
    ParentIsARegularFile,
    PathIsAFolder,
    PathIsAFifo,
};

struct BlockedCase
{
    const char* name;
    Blocker blocker;
    const char* expectedRead;
};

// Makes the situation and returns the path to write.
std::string MakeBlocked(const CSettingsTestFolder& folder, Blocker blocker)
{
    switch (blocker) {
    case Blocker::ReadOnlyFile: {
        const std::string path = folder.Write("Settings.ini", kFixture);
        // 0444 removes write permission for everyone.
        EXPECT_EQ(::chmod(path.c_str(), 0444), 0);
        return path;
    }
    case Blocker::ReadOnlyFolder:
    case Blocker::ReadOnlyFolderNewFile: {
        EXPECT_EQ(::mkdir(folder.PathOf("locked").c_str(), 0755), 0);
        folder.Write("locked/Settings.ini", kFixture);
        // 0555 lets the folder be listed and entered, but nothing can be created or renamed in it.
        EXPECT_EQ(::chmod(folder.PathOf("locked").c_str(), 0555), 0);
        return folder.PathOf(blocker == Blocker::ReadOnlyFolder ? "locked/Settings.ini" : "locked/new.ini");
    }
    case Blocker::ParentIsARegularFile:
        // Refused by the system even for a user that permissions do not stop.
        folder.Write("plain", kFixture);
        // No path can exist under a regular file, so the read gives the default and the write
        // fails.
        return folder.PathOf("plain/Settings.ini");
    case Blocker::PathIsAFolder:
        EXPECT_EQ(::mkdir(folder.PathOf("Settings.ini").c_str(), 0755), 0);
        return folder.PathOf("Settings.ini");
    case Blocker::PathIsAFifo:
        // The read is expected to give the default rather than wait on the FIFO for a writer.
        EXPECT_EQ(::mkfifo(folder.PathOf("Settings.ini").c_str(), 0644), 0);
        return folder.PathOf("Settings.ini");
    }
    // Not reached for any listed value; it keeps the function returning on every path.
    return {};
}

// Everything under the folder, with each regular file's bytes.
std::vector<std::pair<std::string, std::string>> Snapshot(const CSettingsTestFolder& folder)
{
    // Sorted so that two snapshots compare equal whatever order the listing gives. Entries that
    // are not regular files are recorded with empty contents, so only their presence is compared.
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Root())) {
        const std::string path = entry.path().string();
        entries.emplace_back(path, entry.is_regular_file() ? CSettingsTestFolder::Read(path) : "");
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

TEST(IniFile, WritesThatCannotReplaceTheFileReportFalseAndChangeNothing)
{
    // The read-only file still reads the fixture's CommType of "0"; the others have no readable
    // file. Both a changed key and a new section must fail and leave every entry and byte of the
    // folder as it was, so no temporary file is left.
    const std::vector<BlockedCase> cases = {
        {"a read-only file", Blocker::ReadOnlyFile, "0"},
        {"a new file in a read-only folder", Blocker::ReadOnlyFolderNewFile, "default"},
        {"a parent that is a regular file", Blocker::ParentIsARegularFile, "default"},
        {"a folder under the file's name", Blocker::PathIsAFolder, "default"},
        {"a FIFO under the file's name", Blocker::PathIsAFifo, "default"},
    };
    for (const BlockedCase& c : cases) {
        SCOPED_TRACE(c.name);
        CSettingsTestFolder folder;
        const std::string path = MakeBlocked(folder, c.blocker);
        const auto before = Snapshot(folder);
        const CIniFile file(path, kLimit);

        EXPECT_EQ(file.ReadString("CommParas", "CommType", "default"), c.expectedRead);
        EXPECT_FALSE(file.WriteString("CommParas", "CommType", "2"));
        EXPECT_FALSE(file.WriteString("New", "k", "v"));
        EXPECT_EQ(Snapshot(folder), before);
    }
}

TEST(IniFile, AWritableFileInAReadOnlyFolderIsWrittenInPlace)
{
    // An installation folder that takes no new files still lets the user
    // change the settings file he may write.
    CSettingsTestFolder folder;
    // The file stays writable but its folder does not, so no temporary file can be made beside it.
    const std::string path = MakeBlocked(folder, Blocker::ReadOnlyFolder);
    struct stat before;
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    EXPECT_TRUE(CIniFile(path, kLimit).WriteString("CommParas", "CommType", "2"));

    EXPECT_EQ(CIniFile(path, kLimit).ReadString("CommParas", "CommType", "default"), "2");
    struct stat after;
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // The same inode shows the file was rewritten, not replaced.
    EXPECT_EQ(after.st_ino, before.st_ino) << "rewritten in place";
    const auto entries = std::distance(std::filesystem::directory_iterator(folder.PathOf("locked")),
                                       std::filesystem::directory_iterator());
    EXPECT_EQ(entries, 1) << "no temporary file";
}

TEST(IniFile, ReplacingKeepsTheFilesModeAndSymbolicLink)
{
    CSettingsTestFolder folder;
    const std::string path = folder.Write("Settings.ini", kFixture);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    // Writing goes through the link, so the real file must be replaced while the link remains.
    ASSERT_EQ(::symlink("Settings.ini", folder.PathOf("link.ini").c_str()), 0);
    struct stat before;
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    ASSERT_TRUE(CIniFile(folder.PathOf("link.ini"), kLimit).WriteString("CommParas", "CommType", "2"));

    struct stat after;
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "a new file renamed over the old, not rewritten in place";
    // 07777 masks out the file-type bits, leaving the permission, setuid, setgid and sticky bits.
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.PathOf("link.ini")));
    EXPECT_EQ(CSettingsTestFolder::Read(path), Replaced(kFixture, "CommType =  0   ", "CommType =  2"));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"Settings.ini", "link.ini"}));
}

TEST(IniFile, WriteStringsStopsAtTheFirstRefusedValueInOneReplacement)
{
    CSettingsTestFolder folder;
    const std::string path = folder.PathOf("Settings.ini");
    const CIniFile file(path, kLimit);
    // The second value is one over the limit. The entry before it is saved, and the one after it
    // is not.
    const std::vector<IniEntry> refused = {
        {"S", "a", "1"}, {"S", "b", std::string(kLimit + 1, 'x')}, {"S", "c", "3"}};
    EXPECT_FALSE(file.WriteStrings(refused));
    EXPECT_EQ(CSettingsTestFolder::Read(path), "[S]\r\na=1\r\n") << "the entries before the refused one stay";

    const std::vector<IniEntry> accepted = {{"S", "a", "4"}, {"T", "b", "5"}, {"S", "c", "6"}};
    EXPECT_TRUE(file.WriteStrings(accepted));
    // Keys of one section land together: c goes into S after a, even though T was created between
    // them.
    EXPECT_EQ(CSettingsTestFolder::Read(path), "[S]\r\na=4\r\nc=6\r\n\r\n[T]\r\nb=5\r\n");
}

TEST(IniFile, WritesFromTwoThreadsLoseNothing)
{
    CSettingsTestFolder folder;
    const CIniFile file(folder.PathOf("Settings.ini"), kLimit);
    // Each thread writes 30 keys into its own section of one file. Every key read back afterwards
    // shows that no write overwrote the other thread's change.
    constexpr int kWrites = 30;
    auto writer = [&file](const char* section) {
        for (int i = 0; i < kWrites; ++i)
            EXPECT_TRUE(file.WriteString(section, "k" + std::to_string(i), std::to_string(i)));
    };
    std::thread first(writer, "A");
    std::thread second(writer, "B");
    first.join();
    second.join();
    for (int i = 0; i < kWrites; ++i) {
        EXPECT_EQ(file.ReadString("A", "k" + std::to_string(i), ""), std::to_string(i));
        EXPECT_EQ(file.ReadString("B", "k" + std::to_string(i), ""), std::to_string(i));
    }
}

} // namespace
