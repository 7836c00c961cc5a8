// Files and data of the virtual controller: saved state, configuration
// upload and download, data downloads, diagnostics and kept files.
#include "SimTestSupport.h"
#include "vek/vek.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// One message passed to a sink during a download; the tests look for level 0 with success
// summaries, 1 with reports on single lines and 2 with refusals.
struct Message
{
    std::string text;
    int level;
};

class SimFilesTest : public testing::Test
{
protected:
    // The sink captures this fixture and appends to m_messages, so it must not be called after the
    // test ends.
    sim::MessageSink Recorder()
    {
        return [this](std::string_view text, int level) { m_messages.push_back({std::string(text), level}); };
    }
    std::string Upload(sim::CSimController& controller, std::uint32_t kind)
    {
        std::string bytes;
        EXPECT_EQ(controller.UploadFile(kind, bytes), VEK_OK);
        return bytes;
    }
    // Reads the whole file in binary mode, so NUL and carriage-return bytes come back unchanged.
    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }
    // The level must match exactly, while the text only has to contain part.
    bool SomeMessage(int level, const std::string& part) const
    {
        for (const auto& message : m_messages) {
            if (message.level == level && message.text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Temporary state folder used by the tests that save, load or store files.
    simtest::TempFolder m_folder;
    std::vector<Message> m_messages;
};

// A table header followed by as many value lines as it announces, with CRLF line ends; the
// saved-state test expects the same table back with plain LF ends.
const char kCompensationTable[] = "#3T3,10000\r\n 0\r\n10002\r\n19998\r\n";
// A grid for table 2 with two rows of two values under both [X] and [Y]. Several tests find it
// verbatim in an upload, so any change must keep the exact spacing the controller writes.
const char kGridTable[] =
    "T:D2,2,2,2,-100,-100,200,0\n[X]\n    1,    2\n    3,    4\n[Y]\n    5,    6\n    7,    8\n";

// The first controller lives only inside the block, so its state reaches the restarted one solely
// through the saved files.
TEST_F(SimFilesTest, SaveWritesTheStateAndAStartLoadsIt)
{
    ASSERT_FALSE(m_folder.Path().empty());
    {
        auto controller = simtest::MakeController(m_folder.Path());
        controller->Execute("I316=7");
        controller->Execute("P12=0.25");
        controller->Execute("&2");
        controller->Execute("#5->1000/3X");
        controller->Execute("#3->0");
        controller->Execute("SGCP 4 LF163 RVX1");
        controller->Execute("open prog 9");
        controller->Execute("G01X1Y1");
        controller->Execute("close");
        ASSERT_EQ(controller->DownloadData(kCompensationTable, Recorder()), VEK_OK);
        EXPECT_EQ(controller->Execute("save"), "OK");
        controller->Execute("I316=8"); // not saved
    }
    auto restarted = simtest::MakeController(m_folder.Path());
    std::string error;
    ASSERT_TRUE(restarted->LoadSavedState(error)) << error;
    EXPECT_EQ(restarted->Execute("I316"), "7");
    EXPECT_EQ(restarted->Execute("P12"), "0.25");
    // The assignment to motor 5 keeps the coordinate system selected when it was made, &2.
    EXPECT_EQ(restarted->Execute("#5->"), "#5->1000/3X [CS2]");
    // The cleared assignment of motor 3 survives the restart as 0, while untouched motor 1 keeps
    // its factory definition.
    EXPECT_EQ(restarted->Execute("#3->"), "0");
    EXPECT_EQ(restarted->Execute("#1->"), "#1->1000X [CS1]");
    EXPECT_NE(restarted->Execute("SGCP 4").find("LF163"), std::string::npos);
    EXPECT_TRUE(restarted->State().buffers.HasProgram(9));
    // The downloaded compensation table is part of the saved state and comes back with LF line
    // ends.
    EXPECT_NE(Upload(*restarted, VEK_UPLOAD_CONFIG).find("#3T3,10000\n 0\n10002\n19998\n"),
              std::string::npos);
    EXPECT_EQ(restarted->Execute("PR"), "1,A,0"); // the selection is not part of the state
}

TEST_F(SimFilesTest, ResetDropsUnsavedChanges)
{
    auto controller = simtest::MakeController(m_folder.Path());
    controller->Execute("I316=7");
    controller->Execute("save");
    controller->Execute("I316=8");
    controller->Execute("open prog 1");
    controller->Execute("*GPOUT1=3");
    controller->Execute("*GPIN1=5");
    // Reset reloads the saved I316=7, closes the open buffer and clears the output word, while the
    // input word keeps the 5 the test set.
    EXPECT_EQ(controller->Execute("Reset"), "OK");
    EXPECT_EQ(controller->Execute("I316"), "7");
    EXPECT_EQ(controller->State().buffers.OpenKind(), sim::BufferKind::None);
    EXPECT_EQ(controller->Execute("*GPOUT1"), "0");
    EXPECT_EQ(controller->Execute("*GPIN1"), "5");
}

TEST_F(SimFilesTest, SaveIntoAFolderThatCannotBeWrittenFails)
{
    // A folder below /proc cannot be created, so save must answer with an error instead of OK.
    auto controller = simtest::MakeController("/proc/vek-sim-cannot-exist");
    std::string reply = controller->Execute("save");
    EXPECT_EQ(reply.substr(0, 5), "[ERR]") << reply;
}

TEST_F(SimFilesTest, UnreadableSavedStateIsReportedAndLeavesFactorySettings)
{
    {
        std::ofstream out(m_folder.Path() + "/flash.cfg", std::ios::binary);
        // Written with an explicit length so that the NUL bytes reach the file.
        out << std::string("I316=7\n\0\0junk", 14);
    }
    auto controller = simtest::MakeController(m_folder.Path());
    std::string error;
    EXPECT_FALSE(controller->LoadSavedState(error));
    EXPECT_FALSE(error.empty());
    // The readable first line is not applied either: I316 stays at its factory 0 when the load
    // fails.
    EXPECT_EQ(controller->Execute("I316"), "0");
}

TEST_F(SimFilesTest, ConfigurationHoldsVariablesProgramsAndTables)
{
    auto controller = simtest::MakeController();
    controller->Execute("I316=7");
    controller->Execute("M2000=1.5");
    controller->Execute("open prog 10");
    controller->Execute("G01X10Y10");
    controller->Execute("close");
    controller->Execute("open prog 2");
    controller->Execute("close");

    // Kind VEK_UPLOAD_CONFIG lists only values that differ from the factory settings; the leading
    // newline in each search makes it match a whole line.
    std::string changed = Upload(*controller, VEK_UPLOAD_CONFIG);
    EXPECT_NE(changed.find("\nI316=7\n"), std::string::npos);
    EXPECT_NE(changed.find("\nM2000=1.5\n"), std::string::npos);
    EXPECT_EQ(changed.find("\nI100=1\n"), std::string::npos); // factory value
    // Programs come out by ascending number (2 before 10, though 10 was written first), and the
    // empty program 2 still appears as an open and close pair.
    EXPECT_NE(changed.find("open prog 2\nclose\nopen prog 10\nG01X10Y10\nclose\n"), std::string::npos);
    EXPECT_EQ(changed.find("T:D2"), std::string::npos); // no grid table downloaded

    // The full configuration also lists factory values and every parameter set.
    std::string all = Upload(*controller, VEK_UPLOAD_CONFIG_ALL);
    EXPECT_NE(all.find("\nI100=1\n"), std::string::npos);
    EXPECT_NE(all.find("\nI316=7\n"), std::string::npos);
    EXPECT_NE(all.find("\nI7080=0\n"), std::string::npos);
    EXPECT_NE(all.find("\nSGCP 8 "), std::string::npos);

    ASSERT_EQ(controller->DownloadFile("tables.cfg", kGridTable, Recorder()), VEK_OK);
    changed = Upload(*controller, VEK_UPLOAD_CONFIG);
    auto grid = changed.find(kGridTable);
    ASSERT_NE(grid, std::string::npos);
    // The grid must lie after the last program's close line.
    EXPECT_GT(grid, changed.rfind("close\n")); // tables come after the programs
}

TEST_F(SimFilesTest, ConfigurationRoundTripRestoresTheState)
{
    auto source = simtest::MakeController();
    source->Execute("I5284=35.5");
    source->Execute("&3");
    source->Execute("#4->1000/3Y");
    source->Execute("#2->0");
    source->Execute("open prog 4");
    source->Execute("G02X1Y1I1J0");
    source->Execute("close");
    // An empty sink: the tests pass {} wherever the messages are not checked.
    source->DownloadFile("grid.cfg", kGridTable, {});
    std::string text = Upload(*source, VEK_UPLOAD_CONFIG);

    auto target = simtest::MakeController();
    ASSERT_EQ(target->DownloadFile("upload.cfg", text, Recorder()), VEK_OK);
    // Uploading the target gives exactly the source's text, so downloading and uploading again is
    // lossless for these settings.
    EXPECT_EQ(Upload(*target, VEK_UPLOAD_CONFIG), text);
    EXPECT_TRUE(SomeMessage(0, "lines applied, 0 refused"));
}

TEST_F(SimFilesTest, ConfigurationDownloadReportsEachRefusedLine)
{
    auto controller = simtest::MakeController();
    controller->Execute("open prog 1"); // left open by a user: must not swallow the file
    const char text[] = "; comment\r\nI316=9\r\nopen prog 4\r\nG01X1\r\nclose\r\nbogus\r\n#2->1000/0X\r\n";
    // A single refused line makes the whole download report VEK_E_REFUSED, yet the accepted lines
    // are still applied.
    EXPECT_EQ(controller->DownloadFile("user.cfg", text, Recorder()), VEK_E_REFUSED);
    EXPECT_EQ(controller->Execute("I316"), "9");
    // Program 1, left open before the download, is completed instead of receiving the file's
    // lines.
    EXPECT_TRUE(controller->State().buffers.HasProgram(1));
    EXPECT_EQ(controller->State().buffers.Programs().at(4), (sim::CProgramBuffers::Program{"G01X1"}));
    EXPECT_TRUE(SomeMessage(1, "line 6: bogus: Unrecognized command:bogus"));
    EXPECT_TRUE(SomeMessage(1, "line 7"));
    EXPECT_TRUE(SomeMessage(2, "refused"));
}

TEST_F(SimFilesTest, ConfigurationDownloadClosesAProgramItLeftOpen)
{
    auto controller = simtest::MakeController();
    // A file that leaves its program open still succeeds: the program is stored, the buffer is
    // closed and a level-1 warning is reported.
    EXPECT_EQ(controller->DownloadFile("half.cfg", "open prog 6\nG01X1\n", Recorder()), VEK_OK);
    EXPECT_TRUE(controller->State().buffers.HasProgram(6));
    EXPECT_EQ(controller->State().buffers.OpenKind(), sim::BufferKind::None);
    EXPECT_TRUE(SomeMessage(1, "program 6 was not closed"));
}

TEST_F(SimFilesTest, BadTablesAreRefusedWithoutHarmingOthers)
{
    auto controller = simtest::MakeController();
    // A valid grid is downloaded first, so the test can check that the bad file does not disturb
    // it.
    ASSERT_EQ(controller->DownloadFile("grid.cfg", kGridTable, {}), VEK_OK);
    // Announces 3 values, holds 2; then a grid with a value line too few.
    const char bad[] = "#4T3,100\n1\n2\nI316=4\nT:D2,5,2,2,0,0,100,0\n[X]\n1,2\n3,4\n[Y]\n5,6\n";
    EXPECT_EQ(controller->DownloadFile("bad.cfg", bad, Recorder()), VEK_E_REFUSED);
    // The assignment between the two bad tables is applied.
    EXPECT_EQ(controller->Execute("I316"), "4");
    std::string config = Upload(*controller, VEK_UPLOAD_CONFIG);
    EXPECT_EQ(config.find("#4T3"), std::string::npos);
    EXPECT_EQ(config.find("T:D2,5"), std::string::npos);
    EXPECT_NE(config.find(kGridTable), std::string::npos);
    EXPECT_TRUE(SomeMessage(1, "announces 3 values but holds 2"));
}

// Peak resident memory since the last ResetPeakMemory(), in bytes; -1 where
// the kernel does not offer it.
long long PeakMemoryBytes()
{
    // On systems without /proc/self/status the stream fails, the loop never runs and -1 comes
    // back.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            // VmHWM is given in kB; atoll skips the padding after the colon and stops at " kB",
            // and the product converts it to bytes.
            return std::atoll(line.c_str() + 6) * 1024;
        }
    }
    return -1;
}

bool ResetPeakMemory()
{
    // Writing to clear_refs asks the kernel to restart the peak measurement; the result reports
    // only whether the stream stayed good.
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

TEST_F(SimFilesTest, HugeConfigurationOfEmptyLinesIsAppliedInPlace)
{
    // Millions of lines must cost no memory per line while they are applied.
    constexpr std::size_t kLines = 8u << 20;
    // 8 << 20 gives 8388608 empty lines.
    std::string text(kLines, '\n');
    // Lines kLines+1 to kLines+3 hold only a line end or a blank. The lone CR before I316=5 does
    // not end a line, so I316=5 is line kLines+4 and "bogus" is line kLines+5. The table at the
    // end has no final line end.
    text += "\r\n\r\n \r\n\rI316=5\r\nbogus\r\n#3T2,100\r\n7\r\n-7";
    auto controller = simtest::MakeController();
    bool measured = ResetPeakMemory();
    long long before = PeakMemoryBytes();
    EXPECT_EQ(controller->DownloadFile("empty.cfg", text, Recorder()), VEK_E_REFUSED);
    // Growth is the rise in peak memory during the download; fewer bytes than lines means less
    // than one byte per line.
    long long growth = PeakMemoryBytes() - before;
    // The memory check is skipped when the peak could not be reset or read.
    if (measured && before > 0) {
        EXPECT_LT(growth, static_cast<long long>(kLines)) << "peak memory grew by " << growth << " bytes";
    }
    EXPECT_EQ(controller->Execute("I316"), "5");
    EXPECT_TRUE(SomeMessage(1, "line " + std::to_string(kLines + 5) + ": bogus"));
    // Empty and blank lines are neither applied nor refused: I316 and the table count as 2
    // applied, and "bogus" as the 1 refused.
    EXPECT_TRUE(SomeMessage(2, "2 lines applied, 1 refused"));
    // The table at the very end, without a final line end, is taken whole.
    EXPECT_NE(Upload(*controller, VEK_UPLOAD_CONFIG).find("#3T2,100\n7\n-7\n"), std::string::npos);
}

TEST_F(SimFilesTest, MotionProgramDataWithTrailingZerosIsApplied)
{
    auto controller = simtest::MakeController();
    std::string program = "open prog 5\r\nG01X1Y1\r\nclose";
    // The program is padded with as many NUL bytes as it has characters, and the block is still
    // accepted.
    std::string block = program + std::string(program.size(), '\0');
    EXPECT_EQ(controller->DownloadData(block, Recorder()), VEK_OK);
    EXPECT_EQ(controller->State().buffers.Programs().at(5), (sim::CProgramBuffers::Program{"G01X1Y1"}));
    // 17 bytes, with a NUL inside the data after the open line; the whole block is refused and
    // program 6 is not created.
    EXPECT_EQ(controller->DownloadData(std::string("open prog 6\n\0G01\n", 17), Recorder()), VEK_E_REFUSED);
    EXPECT_FALSE(controller->State().buffers.HasProgram(6));
    EXPECT_EQ(controller->DownloadData(kCompensationTable, Recorder()), VEK_OK);
}

TEST_F(SimFilesTest, CoreDumpOnlyWhenOneIsSetUp)
{
    auto without = simtest::MakeController(m_folder.Path());
    std::string bytes = "leftover";
    // The refusal also empties the output string, which held "leftover" before.
    EXPECT_EQ(without->UploadFile(VEK_UPLOAD_CORE_DUMP, bytes), VEK_E_REFUSED);
    EXPECT_TRUE(bytes.empty());

    // A fifteen-byte blob with embedded NULs, given an explicit length so it is written whole.
    const std::string dump("\x1f\x8b\x08\x00 gzip bytes", 15);
    std::ofstream(m_folder.Path() + "/coredump.gz", std::ios::binary) << dump;
    EXPECT_EQ(without->UploadFile(VEK_UPLOAD_CORE_DUMP, bytes), VEK_OK);
    EXPECT_EQ(bytes, dump);

    // Here the dump is found at a path given to the constructor instead of in the state folder.
    sim::CSimController elsewhere({}, sim::CStateFolder(), m_folder.Path() + "/coredump.gz");
    EXPECT_EQ(elsewhere.UploadFile(VEK_UPLOAD_CORE_DUMP, bytes), VEK_OK);
    sim::CSimController missing({}, sim::CStateFolder(), m_folder.Path() + "/none.gz");
    EXPECT_EQ(missing.UploadFile(VEK_UPLOAD_CORE_DUMP, bytes), VEK_E_REFUSED);
}

TEST_F(SimFilesTest, RecentCommandsOldestFirstAndBounded)
{
    auto controller = simtest::MakeController();
    controller->Execute("#1J+");
    controller->SendLine("G01X1");
    controller->DownloadFile("a.cfg", "I1=1\n", {}); // applied lines are not commands received
    // The control byte is recorded as the escaped text "\x01".
    controller->Execute(std::string("bad\x01", 4));
    EXPECT_EQ(Upload(*controller, VEK_UPLOAD_LAST_COMMANDS), "#1J+\nG01X1\nbad\\x01\n");

    const std::size_t extra = 5;
    // kCommandHistory + 5 new commands on top of the 3 earlier ones push out the 8 oldest entries:
    // the 3 earlier commands and I0 to I4.
    for (std::size_t i = 0; i < sim::CSimController::kCommandHistory + extra; ++i) {
        controller->Execute("I" + std::to_string(i));
    }
    std::string text = Upload(*controller, VEK_UPLOAD_LAST_COMMANDS);
    // 3 earlier commands and I0..I4 pushed out.
    EXPECT_EQ(text.substr(0, 3), "I5\n");
    // One newline per kept entry, so exactly kCommandHistory entries remain.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
              static_cast<long>(sim::CSimController::kCommandHistory));
}

TEST_F(SimFilesTest, DebugLogRecordsEventsAndClears)
{
    auto controller = simtest::MakeController();
    controller->Execute("nonsense");
    controller->Execute("save");
    std::string log = Upload(*controller, VEK_UPLOAD_DEBUG_LOG);
    EXPECT_NE(log.find("refused command: nonsense"), std::string::npos);
    EXPECT_NE(log.find("state saved"), std::string::npos);
    // After "dbg clear" the earlier refusal is no longer in the log.
    controller->Execute("dbg clear");
    EXPECT_EQ(Upload(*controller, VEK_UPLOAD_DEBUG_LOG).find("nonsense"), std::string::npos);
}

TEST_F(SimFilesTest, UnknownKindsAreRefused)
{
    auto controller = simtest::MakeController();
    std::string bytes;
    EXPECT_EQ(controller->UploadFile(2, bytes), VEK_E_REFUSED);
    // With nothing gathered, the gather data is empty but still answered with VEK_OK.
    EXPECT_EQ(controller->UploadData(VEK_DATA_GATHER, bytes), VEK_OK);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(controller->UploadData(3, bytes), VEK_E_REFUSED);
}

TEST_F(SimFilesTest, LibrariesAndFirmwareAreKeptInTheStateFolder)
{
    auto controller = simtest::MakeController(m_folder.Path());
    std::string elf("\x7f"
                    "ELF\x01\x01\x01",
                    7);
    // The image is padded with zeros to 16 bytes, then two bytes follow, making 18 in all; offset
    // 16 is the byte changed below.
    elf.resize(16, '\0');
    elf += std::string("\x03\x00", 2);
    EXPECT_EQ(controller->DownloadFile("libcplc.so", elf, Recorder()), VEK_OK);
    // The library is stored under its own name in the state folder, byte for byte.
    EXPECT_EQ(ReadFile(m_folder.Path() + "/libcplc.so"), elf);
    EXPECT_FALSE(SomeMessage(1, "not an ELF"));

    // Anything else is refused and the library stored before stays.
    std::string executable = elf;
    executable[16] = 2; // an ELF executable, not a shared object
    // Plain text, the header cut to 17 bytes and the executable variant are each refused.
    for (const std::string& bad : {std::string("text"), elf.substr(0, 17), executable}) {
        EXPECT_EQ(controller->DownloadFile("libcplc.so", bad, Recorder()), VEK_E_REFUSED);
        EXPECT_TRUE(SomeMessage(2, "not an ELF shared object"));
        // After every refusal the library stored first is still there, unchanged.
        EXPECT_EQ(ReadFile(m_folder.Path() + "/libcplc.so"), elf);
    }

    EXPECT_EQ(controller->DownloadFile("rom.7z", "7z bytes", Recorder()), VEK_OK);
    // Files ending in .7z go into the firmware subfolder.
    EXPECT_EQ(ReadFile(m_folder.Path() + "/firmware/rom.7z"), "7z bytes");
    EXPECT_EQ(controller->DownloadFile("vekapp", "app", Recorder()), VEK_OK);
    // A name without an extension is stored as the application and reported at level 0.
    EXPECT_TRUE(SomeMessage(0, "motion control application vekapp stored"));

    // A correction file sent by name only: its "T:D2" tables are taken in.
    EXPECT_EQ(controller->DownloadFile("head1.cor", kGridTable, Recorder()), VEK_OK);
    EXPECT_NE(Upload(*controller, VEK_UPLOAD_CONFIG).find(kGridTable), std::string::npos);

    // An empty name, "..", a name with a slash and a name with a newline are all refused.
    for (const char* bad : {"", "..", "a/b.so", "x\ny"}) {
        EXPECT_EQ(controller->DownloadFile(bad, "x", {}), VEK_E_REFUSED) << bad;
    }
}

TEST_F(SimFilesTest, OnlyTheNewestRomArchiveAndApplicationAreKept)
{
    auto controller = simtest::MakeController(m_folder.Path());
    // Saving first creates flash.cfg, which must survive the firmware downloads.
    ASSERT_EQ(controller->Execute("save"), "OK");
    const std::pair<const char*, const char*> downloads[] = {
        {"app1", "a1"}, {"rom1.zip", "z1"}, {"app2.bin", "a2"}, {"ROM2.7Z", "z2"}, {"app2.bin", "a3"}};
    for (const auto& [name, bytes] : downloads) {
        EXPECT_EQ(controller->DownloadFile(name, bytes, Recorder()), VEK_OK) << name;
    }
    // Maps each file name in the firmware subfolder to its contents.
    auto kept = [this] {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path() + "/firmware")) {
            files[entry.path().filename().string()] = ReadFile(entry.path().string());
        }
        return files;
    };
    using Files = std::map<std::string, std::string>;
    // Only the newest archive and application remain. ROM2.7Z, with an upper-case extension, still
    // replaces rom1.zip, and the second app2.bin download overwrites the first one's bytes.
    EXPECT_EQ(kept(), (Files{{"ROM2.7Z", "z2"}, {"app2.bin", "a3"}}));
    // flash.cfg, outside the firmware subfolder, is left in place.
    EXPECT_TRUE(std::filesystem::exists(m_folder.Path() + "/flash.cfg"));

    // A download that cannot be stored leaves the one before it.
    std::filesystem::create_directory(m_folder.Path() + "/firmware/app3");
    EXPECT_EQ(controller->DownloadFile("app3", "a4", Recorder()), VEK_E_REFUSED);
    EXPECT_EQ(ReadFile(m_folder.Path() + "/firmware/app2.bin"), "a3");
}

TEST(StateFolderInMemory, ANewFileRemovesOnlyWhatItSupersedes)
{
    sim::CStateFolder folder;
    std::string error;
    std::string bytes;
    auto everything = [](std::string_view) { return true; };
    ASSERT_TRUE(folder.Write("flash.cfg", "I316=1\n", error));
    // With a predicate that accepts no name, nothing is removed.
    ASSERT_TRUE(folder.WriteSuperseding(
        "firmware/old.zip", "z", [](std::string_view) { return false; }, error));
    ASSERT_TRUE(folder.Write("firmware/old", std::string(1 << 20, 'x'), error));
    // The predicate accepts names without a dot, so firmware/old is removed while firmware/old.zip
    // stays.
    ASSERT_TRUE(folder.WriteSuperseding(
        "firmware/new", "n", [](std::string_view name) { return name.find('.') == std::string_view::npos; },
        error));
    EXPECT_EQ(folder.Read("firmware/old", 1 << 21, bytes, error), sim::ReadStatus::Missing);
    EXPECT_EQ(folder.Read("firmware/old.zip", 10, bytes, error), sim::ReadStatus::Ok);
    // Even with a predicate that accepts every name, flash.cfg, outside firmware/, survives; only
    // the firmware files go.
    ASSERT_TRUE(folder.WriteSuperseding("firmware/last", "l", everything, error));
    for (const char* gone : {"firmware/old.zip", "firmware/new"}) {
        EXPECT_EQ(folder.Read(gone, 10, bytes, error), sim::ReadStatus::Missing) << gone;
    }
    EXPECT_EQ(folder.Read("firmware/last", 10, bytes, error), sim::ReadStatus::Ok);
    EXPECT_EQ(bytes, "l");
    EXPECT_EQ(folder.Read("flash.cfg", 10, bytes, error), sim::ReadStatus::Ok);
}

TEST_F(SimFilesTest, IoWordsThroughTheProtocolOperations)
{
    auto controller = simtest::MakeController();
    std::uint32_t value = 0;
    EXPECT_EQ(controller->WriteIo(5, 1, 0xFFFFFFFFu), VEK_OK);
    EXPECT_EQ(controller->ReadIo(5, 1, value), VEK_OK);
    // Word 5 keeps only its low 24 bits of the written value.
    EXPECT_EQ(value, 0x00FFFFFFu);
    EXPECT_EQ(controller->WriteIo(2, 1, 0xAAA9AAA9u), VEK_OK); // inputs settable for tests
    EXPECT_EQ(controller->ReadIo(2, 1, value), VEK_OK);
    EXPECT_EQ(value, 0xAAA9AAA9u);
    // The same input word read as a decimal number: 0xAAA9AAA9 is 2863245993.
    EXPECT_EQ(controller->Execute("*EXINL1"), "2863245993");
    // Word 6 is refused, and so is a second argument of 2.
    EXPECT_EQ(controller->ReadIo(6, 1, value), VEK_E_ARG);
    EXPECT_EQ(controller->ReadIo(1, 2, value), VEK_E_ARG);
}

} // namespace

namespace {

// The "T:D2" block of one table in a configuration, empty when there is none.
std::string GridBlock(const std::string& config, int table)
{
    // The trailing comma keeps table 1's header from matching "T:D2,10,".
    const std::string header = "T:D2," + std::to_string(table) + ",";
    const auto start = config.find(header);
    if (start == std::string::npos)
        return {};
    // The search starts one past the header so it skips the header itself; the block then runs to
    // the next grid or to the end of the text.
    const auto next = config.find("T:D2,", start + 1);
    return config.substr(start, next == std::string::npos ? std::string::npos : next - start);
}

TEST_F(SimFilesTest, CorrectionGridsOfTheParameterSetsComeLastInTheConfiguration)
{
    auto controller = simtest::MakeController(m_folder.Path());
    // The factory parameter sets list no grid.
    EXPECT_EQ(Upload(*controller, VEK_UPLOAD_CONFIG).find("T:D2"), std::string::npos) << "factory sets";
    controller->Execute("SGCP 3 KPX1.2");
    const std::string config = Upload(*controller, VEK_UPLOAD_CONFIG);
    const std::string grid = GridBlock(config, 3);
    ASSERT_FALSE(grid.empty()) << config;
    EXPECT_GT(config.find("T:D2"), config.find("SGCP 3 ")) << "grids come last";
    // Set 1 was not changed, so kind 0 does not list its grid.
    EXPECT_EQ(GridBlock(config, 1), "") << "kind 0 lists changed sets only";
    // Header, [X], 9 rows, [Y], 9 rows; each row's first value five characters wide.
    std::vector<std::string> lines;
    // Splits the block at each '\n'; the grid text ends with a newline.
    for (std::size_t at = 0; at < grid.size();) {
        const auto end = grid.find('\n', at);
        lines.push_back(grid.substr(at, end - at));
        at = end + 1;
    }
    // One header, [X], 9 rows, [Y] and 9 more rows make 21 lines.
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[0], "T:D2,3,9,9,-32000,-32000,64000,0");
    EXPECT_EQ(lines[1], "[X]");
    EXPECT_EQ(lines[11], "[Y]");
    for (const std::size_t row : {2u, 10u, 12u, 20u}) {
        // The first value is right-aligned in five characters, and 8 commas give 9 values per row.
        EXPECT_EQ(lines[row].find(','), 5u) << lines[row];
        EXPECT_EQ(std::count(lines[row].begin(), lines[row].end(), ','), 8) << lines[row];
    }
    // X+ scaled by 1.2: the right column moves by a fifth of its 32000 units; X- and Y stay.
    EXPECT_EQ(lines[2], "    0,0,0,0,0,1600,3200,4800,6400");
    EXPECT_EQ(lines[12], "    0,0,0,0,0,0,0,0,0");

    // A downloaded grid stands until the set is written again.
    ASSERT_EQ(controller->DownloadFile("tables.cfg", kGridTable, Recorder()), VEK_OK);
    // The downloaded grid for set 2 is uploaded exactly as it was sent.
    EXPECT_EQ(GridBlock(Upload(*controller, VEK_UPLOAD_CONFIG), 2), kGridTable);
    controller->Execute("SGCP 2 KNY0.9");
    // After SGCP 2 changes the set, its grid is generated again as 9 by 9, replacing the
    // downloaded one.
    EXPECT_NE(GridBlock(Upload(*controller, VEK_UPLOAD_CONFIG), 2).rfind("T:D2,2,9,9,", 0),
              std::string::npos);

    const std::string all = Upload(*controller, VEK_UPLOAD_CONFIG_ALL);
    // The full configuration lists a grid for each of the sets 1 to 8.
    for (int table = 1; table <= 8; ++table)
        EXPECT_FALSE(GridBlock(all, table).empty()) << table;
    // A configuration with its grids loads again without a refused line.
    auto other = simtest::MakeController();
    // VEK_OK shows that no line of the full configuration was refused.
    EXPECT_EQ(other->DownloadFile("upload.cfg", all, Recorder()), VEK_OK);
}

} // namespace
