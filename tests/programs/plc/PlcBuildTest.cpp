/*
 * Tests CPlcBuild. The build checks the configured compiler folder, saves modified source editors,
 * deletes the old library and writes a build script into the code folder. It then runs the script,
 * logs its output in black or red, and records libraryPath in PlcState. The fixture points the
 * comm settings at a per-test code folder and at the ARM toolchain beside the test binary. Most
 * tests swap in small shell scripts as the compiler to control what it prints, writes and how long
 * it runs. The wait hook only records delays, and tests set timeLimitMs, cancelled and
 * maxOutputBytes as needed. RunCaptured, OpenSources and CPathDlgLogic are covered as well.
 */
#include "programs/plc/PlcBuild.h"

#include "programs/list/PlcState.h"
#include "programs/list/ProgramListTexts.h"
#include "programs/plc/BuildScript.h"
#include "programs/plc/PathDlgLogic.h"
#include "programs/plc/RunCaptured.h"
#include "tests/programs/list/ListTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

QString Text(int id)
{
    return ProgramListTexts().Text(id);
}

// The compiler folder laid out beside the test executables by the build.
std::string ArmCompilerFolder()
{
    // Resolved from the test binary's directory, so the path does not depend on the working
    // directory.
    return (fs::path(QCoreApplication::applicationDirPath().toStdString()) /
            "CPLC/Compiler/arm-linux-gnueabihf")
        .string();
}

bool HasArmCompiler()
{
    // Only the g++ file's presence is checked; tests needing a real ARM build skip without it.
    return fs::exists(fs::path(ArmCompilerFolder()) / "bin/arm-linux-gnueabihf-g++");
}

std::string Magic(const fs::path& file)
{
    std::string bytes = ReadFile(file);
    // Shorter files give fewer than 20 bytes, which callers assert against. Twenty bytes reach the
    // ELF machine field at offsets 18 and 19.
    return bytes.substr(0, 20);
}

class PlcBuildTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        code = ctx.Folder("Plc code");
        fs::create_directories(code);
        // Every test starts with both folders saved. Tests needing other folders call UseFolders
        // again, which overwrites the file.
        UseFolders(ArmCompilerFolder(), code.string());
    }

    void UseFolders(const std::string& compiler, const std::string& codeFolder)
    {
        ctx.comm.plcCompilerPath = compiler;
        ctx.comm.plcSourcePath = codeFolder;
        // A failed ASSERT here only returns from this helper; the calling test goes on.
        ASSERT_TRUE(ctx.comm.Write());
    }

    void WriteDefaultSources()
    {
        const fs::path exe(QCoreApplication::applicationDirPath().toStdString());
        // The default sources sit beside the test binary as cplc_cc and cplc_h. They are copied in
        // under their real names, replacing any earlier copy.
        fs::copy_file(exe / "cplc_cc", code / "cplc.cc", fs::copy_options::overwrite_existing);
        fs::copy_file(exe / "cplc_h", code / "cplc.h", fs::copy_options::overwrite_existing);
    }

    CPlcBuild MakeBuild()
    {
        CPlcBuild build(ctx.context, documents, plc);
        // Records delays instead of sleeping. Tests expect one 3000 ms wait after a success and
        // none after a failure.
        build.wait = [this](int ms) { waits.push_back(ms); };
        // Returned by value. The lambda captures the fixture, not the build, so the copy's hook
        // stays valid.
        return build;
    }

    // Declared before ctx, which is built from it.
    CControllerLink link{"libvek_none.so"};
    ListContext ctx{link};
    fs::path code;
    FakeDocuments documents;
    PlcState plc;
    std::vector<int> waits;
};

TEST_F(PlcBuildTest, DefaultSourcesBuildAnArmLibrary)
{
    if (!HasArmCompiler())
        GTEST_SKIP() << "no ARM cross compiler folder beside the test";
    WriteDefaultSources();
    // A stale library is put in place first, so the checks below show the build replaced it.
    WriteFile(code / "libcplc.so", "left over from an earlier build");
    CPlcBuild build = MakeBuild();
    build.Build();

    const fs::path library = code / "libcplc.so";
    EXPECT_EQ(plc.libraryPath, library.string());
    const std::string magic = Magic(library);
    ASSERT_GE(magic.size(), 20u);
    EXPECT_EQ(magic.substr(0, 4), "\x7f"
                                  "ELF");
    EXPECT_EQ(magic[4], 1);   // 32-bit
    EXPECT_EQ(magic[16], 3);  // shared object
    EXPECT_EQ(magic[18], 40); // ARM
    EXPECT_THAT(waits, ::testing::ElementsAre(3000));
    // The log is cleared once, at the start of the build.
    EXPECT_EQ(ctx.log.clears, 1);
    ASSERT_GE(ctx.log.lines.size(), 4u);
    // Expected log order, all in black: the start text 57360, "[INFO]", the library path, the
    // compiler output, then the success text 33425.
    EXPECT_EQ(ctx.log.lines.front(), (LoggedLine{Text(57360), MakeRgb(0, 0, 0)}));
    EXPECT_EQ(ctx.log.lines[1], (LoggedLine{"[INFO]\r\n", MakeRgb(0, 0, 0)}));
    EXPECT_EQ(ctx.log.lines[2], (LoggedLine{QString::fromStdString(library.string()), MakeRgb(0, 0, 0)}));
    EXPECT_THAT(ctx.log.AllText().toStdString(), HasSubstr("\r\nCompile Success!\r\n"));
    EXPECT_EQ(ctx.log.lines.back(), (LoggedLine{Text(33425), MakeRgb(0, 0, 0)}));
    EXPECT_EQ(ctx.prompter.CallCount(), 0u);

    // The script stays in the code folder, as the build wrote it.
    EXPECT_EQ(ReadFile(code / kBuildScriptName),
              BuildScriptText(BuildScriptLines(code.string(), ArmCompilerFolder(), ToolchainKind::Arm)));
}

// A compiler that "builds" the library as a copy of the source it was given:
// the library then tells which text was compiled.
TEST_F(PlcBuildTest, CompileSavesTheSourceEditorsFirstSoItBuildsWhatTheyShow)
{
    const fs::path compiler = ctx.Folder("arm-copy");
    // The script ignores its arguments and uses relative paths. They only resolve because the
    // build runs in the code folder.
    WriteFile(compiler / "bin/arm-linux-gnueabihf-g++", "#!/bin/sh\ncp cplc.cc libcplc.so\n");
    // owner_all gives the owner read, write and execute and replaces every other permission bit.
    fs::permissions(compiler / "bin/arm-linux-gnueabihf-g++", fs::perms::owner_all);
    UseFolders(compiler.string(), code.string());
    WriteFile(code / "cplc.cc", "on disk");
    WriteFile(code / "cplc.h", "header on disk");
    const QString source = QString::fromStdString((code / "cplc.cc").string());
    ASSERT_TRUE(documents.OpenPlcDocument(source, PlcFile::Source));
    // The editor text differs from disk and is marked modified, so the library holds this text
    // only if the build saves the editor first.
    documents.editors.front().text = "shown in the editor";
    documents.editors.front().modified = true;
    CPlcBuild build = MakeBuild();

    // A save that fails stops the build before anything runs.
    documents.failSaves = true;
    // With saving failing, the build logs a red stop line; the library is never made and the file
    // on disk stays as it was.
    build.Build();
    EXPECT_FALSE(fs::exists(code / "libcplc.so"));
    EXPECT_EQ(ctx.log.lines.back(),
              (LoggedLine{"Compile stopped: " + source +
                              " could not be saved, so the build would not be what the editor shows.\r\n",
                          MakeRgb(255, 0, 0)}));
    EXPECT_EQ(ReadFile(code / "cplc.cc"), "on disk");

    documents.failSaves = false;
    build.Build();
    EXPECT_EQ(ReadFile(code / "libcplc.so"), "shown in the editor");
    // The header has no modified editor, so only the source appears in the saved list.
    EXPECT_THAT(documents.saved, ::testing::ElementsAre(source)) << "the unchanged header is not written";
    EXPECT_THAT(ctx.log.AllText().toStdString(),
                HasSubstr("Saved " + source.toStdString() + " before compiling.\r\n"));
    EXPECT_EQ(ctx.log.lines.back(), (LoggedLine{Text(33425), MakeRgb(0, 0, 0)}));
}

TEST_F(PlcBuildTest, CompilerErrorsAreShownAndTheBuildFailsInRed)
{
    if (!HasArmCompiler())
        GTEST_SKIP() << "no ARM cross compiler folder beside the test";
    WriteDefaultSources();
    WriteFile(code / "cplc.cc", "#include \"cplc.h\"\nint plc_init(void) { return undeclared_thing; }\n");
    WriteFile(code / "libcplc.so", "old library");
    CPlcBuild build = MakeBuild();
    build.Build();

    EXPECT_FALSE(fs::exists(code / "libcplc.so")); // the old one was deleted before the compiler ran
    const QString all = ctx.log.AllText();
    EXPECT_THAT(all.toStdString(), HasSubstr("undeclared_thing"));
    EXPECT_THAT(all.toStdString(), HasSubstr("error"));
    const auto& lines = ctx.log.lines;
    ASSERT_GE(lines.size(), 3u);
    // The last two lines are red: the failure banner, then text 33426. The line before them is
    // compiler output and stays black.
    EXPECT_EQ(lines[lines.size() - 2], (LoggedLine{"\r\nCompile Failed!\r\n", MakeRgb(255, 0, 0)}));
    EXPECT_EQ(lines.back(), (LoggedLine{Text(33426), MakeRgb(255, 0, 0)}));
    EXPECT_EQ(lines[lines.size() - 3].colour, MakeRgb(0, 0, 0)); // the compiler's own words
}

TEST_F(PlcBuildTest, MissingCompilerStopsBeforeAnything)
{
    // Each broken compiler folder is paired with the warning text it must produce.
    const struct
    {
        const char* name;
        std::function<std::string()> folder;
        int message;
    } cases[] = {
        {"no folder", [this] { return ctx.Folder("nowhere/arm-linux-gnueabihf"); }, 33427},
        {"no g++ in bin",
         [this] {
             // Only gcc exists, not g++, which gives the same message as a g++ that cannot run.
             WriteFile(ctx.Folder("empty-arm/bin/arm-linux-gnueabihf-gcc"), "");
             return ctx.Folder("empty-arm");
         },
         33428},
        {"g++ not executable",
         [this] {
             WriteFile(ctx.Folder("plain-arm/bin/arm-linux-gnueabihf-g++"), "");
             // The file exists but has no execute bit.
             fs::permissions(ctx.Folder("plain-arm/bin/arm-linux-gnueabihf-g++"), fs::perms::owner_read);
             return ctx.Folder("plain-arm");
         },
         33428},
    };
    for (const auto& c : cases) {
        // The fixture is shared across the loop, so the prompter and log are reset for each case.
        ctx.prompter.Clear();
        ctx.log.lines.clear();
        UseFolders(c.folder(), code.string());
        WriteFile(code / "libcplc.so", "kept");
        CPlcBuild build = MakeBuild();
        build.Build();
        ASSERT_TRUE(ctx.prompter.LastCall()) << c.name;
        EXPECT_EQ(ctx.prompter.LastCall()->text, Text(c.message)) << c.name;
        EXPECT_EQ(ctx.prompter.LastCall()->icon, PromptIcon::Warning) << c.name;
        // Checks that nothing happened: one log line, the library untouched and no script written.
        EXPECT_EQ(ctx.log.lines.size(), 1u) << c.name; // only "Build started"
        EXPECT_EQ(ReadFile(code / "libcplc.so"), "kept") << c.name;
        EXPECT_FALSE(fs::exists(code / kBuildScriptName)) << c.name;
    }
    // No case reaches a successful build, so no wait is recorded.
    EXPECT_TRUE(waits.empty());
}

TEST_F(PlcBuildTest, APowerPcFolderRunsItsOwnCompilerFromTheScript)
{
    // A stand-in for the PowerPC cross compiler: it says who it is and
    // writes the file named after -o, as the real one does.
    const std::string compiler = ctx.Folder("tools/powerpc-linux-gnuspe");
    const std::string gxx = compiler + "/bin/powerpc-linux-gnuspe-g++";
    // The script prints its arguments, then shifts through them one at a time. When $1 is -o, $2
    // is the output path and "library" is written there.
    WriteFile(gxx, "#!/bin/sh\n"
                   "echo \"powerpc g++ $*\"\n"
                   "while [ $# -gt 0 ]; do [ \"$1\" = -o ] && echo library > \"$2\"; shift; done\n");
    fs::permissions(gxx, fs::perms::owner_all);
    UseFolders(compiler, code.string());
    WriteDefaultSources();
    CPlcBuild build = MakeBuild();
    build.Build();

    // echo adds the trailing newline.
    EXPECT_EQ(ReadFile(code / "libcplc.so"), "library\n");
    EXPECT_THAT(ctx.log.AllText().toStdString(), HasSubstr("powerpc g++ "));
    EXPECT_EQ(ctx.log.lines.back(), (LoggedLine{Text(33425), MakeRgb(0, 0, 0)}));
    // The folder named powerpc-linux-gnuspe gives the PowerPc script lines.
    EXPECT_EQ(ReadFile(code / kBuildScriptName),
              BuildScriptText(BuildScriptLines(code.string(), compiler, ToolchainKind::PowerPc)));
}

TEST_F(PlcBuildTest, UnknownToolchainRunsAnEmptyScriptAndFails)
{
    const std::string compiler = ctx.Folder("x86-tools");
    // The folder matches no known toolchain, so the script is four empty lines. The prompt is an
    // error (33423) and the log ends in red, yet libraryPath is still set.
    WriteFile(compiler + "/bin/g++", "#!/bin/sh\n");
    fs::permissions(compiler + "/bin/g++", fs::perms::owner_all);
    UseFolders(compiler, code.string());
    CPlcBuild build = MakeBuild();
    build.Build();
    EXPECT_EQ(ctx.prompter.LastCall()->text, Text(33423));
    EXPECT_EQ(ctx.prompter.LastCall()->icon, PromptIcon::Error);
    EXPECT_EQ(ReadFile(code / kBuildScriptName), "\n\n\n\n");
    EXPECT_EQ(ctx.log.lines.back(), (LoggedLine{Text(33426), MakeRgb(255, 0, 0)}));
    EXPECT_EQ(plc.libraryPath, (code / "libcplc.so").string());
}

// A process that is gone, or dead and only waiting to be reaped.
bool ProcessGone(pid_t pid)
{
    // An unreadable /proc stat file means the process no longer exists.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return true;
    const auto close = line.rfind(')');
    // The state letter sits two characters after the last ')', because the process name can hold
    // spaces and ')'. For "123 (sleep) Z", the ')' is at 10 and line[12] is 'Z'.
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

TEST_F(PlcBuildTest, AStuckCompilerIsStoppedWithItsChildrenAndNothingIsLeft)
{
    // A stand-in compiler that starts the library, says where it is, then
    // hangs in a child of its own (as a real compiler's stages do).
    const std::string compiler = ctx.Folder("slow/powerpc-linux-gnuspe");
    const std::string gxx = compiler + "/bin/powerpc-linux-gnuspe-g++";
    const fs::path pidFile = ctx.Folder("slow/pid");
    // The script writes "half" to the output and prints "compiling". An inner shell then writes
    // its own pid and execs sleep, so the recorded pid is the sleeping grandchild's.
    WriteFile(gxx, "#!/bin/sh\n"
                   "while [ $# -gt 0 ]; do [ \"$1\" = -o ] && echo half > \"$2\"; shift; done\n"
                   "echo compiling\n"
                   "sh -c 'echo $$ > " +
                       pidFile.string() + "; exec sleep 60'\n");
    fs::permissions(gxx, fs::perms::owner_all);
    UseFolders(compiler, code.string());
    WriteDefaultSources();

    // One case ends by a 700 ms time limit; the other has a 60 s limit but cancels once the pid
    // file exists and 300 ms have passed.
    const struct
    {
        const char* name;
        int timeLimitMs;
        bool cancel;
        int message;
    } cases[] = {
        {"time limit", 700, false, ListText::kBuildTimedOut},
        {"cancel", 60000, true, ListText::kBuildCancelled},
    };
    for (const auto& c : cases) {
        ctx.log.lines.clear();
        fs::remove(pidFile);
        CPlcBuild build = MakeBuild();
        build.timeLimitMs = c.timeLimitMs;
        QElapsedTimer clock;
        clock.start();
        // The cancel hook captures clock and pidFile by reference, which holds only for this Build
        // call.
        if (c.cancel)
            build.cancelled = [&] { return fs::exists(pidFile) && clock.elapsed() > 300; };
        build.Build();

        // Both cases must stop far sooner than the 60-second sleep.
        EXPECT_LT(clock.elapsed(), 10000) << c.name;
        const std::string all = ctx.log.AllText().toStdString();
        EXPECT_THAT(all, HasSubstr("compiling")) << c.name;
        // The timeout text is expected with its placeholder filled by 0; the cancel text has none.
        const QString stopped = c.cancel ? Text(c.message) : Text(c.message).arg(0);
        EXPECT_EQ(ctx.log.lines[ctx.log.lines.size() - 2], (LoggedLine{stopped, MakeRgb(255, 0, 0)}))
            << c.name;
        EXPECT_EQ(ctx.log.lines.back(), (LoggedLine{Text(33426), MakeRgb(255, 0, 0)})) << c.name;
        EXPECT_FALSE(fs::exists(code / "libcplc.so")) << c.name; // the half-written one is gone
        EXPECT_TRUE(waits.empty()) << c.name;
        ASSERT_TRUE(fs::exists(pidFile)) << c.name;
        // std::stoi ignores the newline echo wrote after the pid.
        const pid_t sleeper = std::stoi(ReadFile(pidFile));
        QElapsedTimer reap;
        reap.start();
        // Killing and reaping finish asynchronously, so the test polls every 20 ms for up to 3 s.
        while (!ProcessGone(sleeper) && reap.elapsed() < 3000)
            QThread::msleep(20);
        EXPECT_TRUE(ProcessGone(sleeper)) << c.name << ": the compiler's child still runs";
    }
}

TEST_F(PlcBuildTest, ACompilerThatPrintsWithoutEndIsCutAndTheBuildStillEnds)
{
    const std::string compiler = ctx.Folder("chatty/powerpc-linux-gnuspe");
    const std::string gxx = compiler + "/bin/powerpc-linux-gnuspe-g++";
    // About 4 MiB of warnings, then the library.
    WriteFile(gxx, "#!/bin/sh\n"
                   "yes 'warning: something odd in cplc.cc' | head -c 4000000\n"
                   "while [ $# -gt 0 ]; do [ \"$1\" = -o ] && echo library > \"$2\"; shift; done\n");
    // The script writes 4,000,000 bytes of warnings before writing the library.
    fs::permissions(gxx, fs::perms::owner_all);
    UseFolders(compiler, code.string());
    WriteDefaultSources();
    CPlcBuild build = MakeBuild();
    // With a 64 KiB cap, the log must stay under 80 KiB and carry the cut notice with 64, and the
    // build must still succeed.
    build.maxOutputBytes = 64 * 1024;
    build.Build();

    const QString all = ctx.log.AllText();
    EXPECT_LT(all.size(), 80 * 1024);
    EXPECT_THAT(all.toStdString(), HasSubstr("warning: something odd"));
    EXPECT_THAT(all.toStdString(), HasSubstr(Text(ListText::kBuildOutputCut).arg(64).toStdString()));
    EXPECT_EQ(ReadFile(code / "libcplc.so"), "library\n");
    EXPECT_EQ(ctx.log.lines.back(), (LoggedLine{Text(33425), MakeRgb(0, 0, 0)}));
}

TEST_F(PlcBuildTest, RunCapturedKeepsBothStreamsInOrder)
{
    CRecordingPrompter prompter;
    // stderr is merged into the same stream, so "err" appears between the two stdout lines.
    const QByteArray output =
        RunCaptured(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"), QStringLiteral("echo out; echo err >&2; echo 'a  b'")}, prompter);
    EXPECT_EQ(output, QByteArray("out\nerr\na  b\n"));
    // Arguments reach the program as they are, without a shell reading them.
    EXPECT_EQ(RunCaptured(QStringLiteral("/bin/echo"), {QStringLiteral("$(id) `x` ;")}, prompter),
              QByteArray("$(id) `x` ;\n"));
    EXPECT_EQ(prompter.CallCount(), 0u);

    // A program that cannot start gives empty output and a prompt with that fixed text.
    EXPECT_TRUE(RunCaptured(QStringLiteral("/nonexistent/program"), {}, prompter).isEmpty());
    ASSERT_TRUE(prompter.LastCall());
    EXPECT_EQ(prompter.LastCall()->text, "CreateProcess is failed!");
}

TEST_F(PlcBuildTest, OpenTakesTheSourcesFromTheCodeFolder)
{
    WriteDefaultSources();
    CPlcBuild build = MakeBuild();
    // Opens cplc.cc, then cplc.h, from the code folder and marks the files as known.
    build.OpenSources();
    ASSERT_EQ(documents.opened.size(), 2u);
    EXPECT_EQ(documents.opened[0].toStdString(), (code / "cplc.cc").string());
    EXPECT_EQ(documents.opened[1].toStdString(), (code / "cplc.h").string());
    EXPECT_TRUE(plc.filesKnown);

    // Without sources the user is asked, with the filters of each file.
    fs::remove(code / "cplc.cc");
    fs::remove(code / "cplc.h");
    // Reset so that OpenSources searches again instead of reusing the known files.
    plc.filesKnown = false;
    build.OpenSources();
    // One chooser call per missing file, each with its own filter; prompts 31125 and 31126 go with
    // them.
    const auto calls = ctx.chooser.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].filter, "C Files (*.c *.cc);;All Files (*)");
    EXPECT_EQ(calls[1].filter, "C Files (*.h);;All Files (*)");
    EXPECT_EQ(ctx.prompter.Calls()[0].text, Text(31125));
    EXPECT_EQ(ctx.prompter.Calls()[1].text, Text(31126));
    EXPECT_FALSE(plc.filesKnown);
}

TEST_F(PlcBuildTest, PathDialogLoadsAndSavesBothFolders)
{
    CPathDlgLogic dialog(ctx.context);
    // Load reads the folders the fixture saved, without prompting.
    dialog.Load();
    EXPECT_EQ(dialog.compilerFolder.toStdString(), ArmCompilerFolder());
    EXPECT_EQ(dialog.codeFolder.toStdString(), code.string());
    EXPECT_EQ(ctx.prompter.CallCount(), 0u);

    // The second scripted answer is empty, which the dialog treats as a cancel.
    ctx.chooser.Script({QStringLiteral("/opt/powerpc-linux-gnuspe"), QString()});
    dialog.ChooseCompilerFolder();
    dialog.ChooseCodeFolder(); // cancelled: the folder stays
    EXPECT_EQ(ctx.chooser.Calls()[0].title, QStringLiteral("选择编译器路径"));
    // The chooser starts in the current compiler folder.
    EXPECT_EQ(ctx.chooser.Calls()[0].start.toStdString(), ArmCompilerFolder());
    EXPECT_EQ(ctx.chooser.Calls()[1].title, QStringLiteral("选择Code路径"));
    EXPECT_TRUE(dialog.Save());
    EXPECT_EQ(ctx.prompter.LastCall()->text, Text(31059));

    CCommSettings stored(ctx.comm.filePath);
    ASSERT_TRUE(stored.Read());
    EXPECT_EQ(stored.plcCompilerPath, "/opt/powerpc-linux-gnuspe");
    EXPECT_EQ(stored.plcSourcePath, code.string());

    // The next build reads the folders again.
    CPlcBuild build = MakeBuild();
    // A new build reads the saved settings, so it sees the folder chosen above.
    EXPECT_EQ(build.CompilerFolder(), "/opt/powerpc-linux-gnuspe");
}

} // namespace
