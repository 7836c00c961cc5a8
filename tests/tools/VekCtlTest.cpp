// vekctl run as a program against the fake controller.
#include "ChildProcess.h"
#include "FakeController.h"
#include "LinkTestSupport.h"
#include "SimProcess.h"
#include "vek/wire/Payload.h"

#include <gtest/gtest.h>

namespace vektest {
namespace {

using namespace std::chrono_literals;
using vek::wire::Frame;

class VekCtlTest : public CLinkFixture
{
protected:
    // Prepends the fake controller's port so every run reaches this fixture's controller. The
    // input is fed to standard input, and the run is given 10 seconds.
    ProcessResult Run(std::vector<std::string> args, const std::string& input = {})
    {
        args.insert(args.begin(), {"--port", std::to_string(m_controller.Port())});
        return RunProcess(ExecutableDirectory() + "/vekctl", args, input, 10s);
    }

    // What the controller's handlers use outlives the controller's thread.
    std::string m_content;
    // Download chunk payloads are appended here in arrival order on the controller's thread, so
    // the test reads it only under the controller's lock.
    std::string m_received;
    // What the upload under way serves: the file, or the gathered data.
    std::string m_uploading;
    CFakeController m_controller;
};

TEST_F(VekCtlTest, PrintsEachReplyOnItsOwnLine)
{
    // With no handler set, the fake controller's replies are "echo:" plus the command. Each one is
    // printed on its own line in the order sent.
    const ProcessResult result = Run({"ver", "#1p"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "echo:ver\necho:#1p\n");
}

TEST_F(VekCtlTest, ReadsCommandsFromStandardInput)
{
    // Four input lines give three commands. The "\r\n" end is stripped, the empty line is skipped,
    // and the last line is sent without a line end.
    const ProcessResult result = Run({}, "I100\r\n\nM200=5\nlast without line end");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "echo:I100\necho:M200=5\necho:last without line end\n");
}

TEST_F(VekCtlTest, FailureGivesTheStatusNameAndNonZeroExit)
{
    // Every request is ignored, so vekctl waits out its timeout and reports VEK_E_TIMEOUT with
    // exit code 1.
    m_controller.SetHandler([](const Frame&) { return FakeResponse{{}, FakeResponse::Action::kIgnore}; });
    const ProcessResult silent = Run({"ver"});
    EXPECT_EQ(silent.exitCode, 1);
    EXPECT_NE(silent.err.find("VEK_E_TIMEOUT"), std::string::npos) << silent.err;

    // RunProcess is called directly rather than Run, so no controller port is prepended; nothing
    // accepts on port 1, giving VEK_E_CONNECT.
    const ProcessResult nobody = RunProcess(ExecutableDirectory() + "/vekctl",
                                            {"--param", "127.0.0.1", "--port", "1", "ver"}, "", 10s);
    EXPECT_EQ(nobody.exitCode, 1);
    EXPECT_NE(nobody.err.find("VEK_E_CONNECT"), std::string::npos) << nobody.err;

    // 300 does not fit an IPv4 octet, so the address is refused as an argument error with exit
    // code 1.
    const ProcessResult badAddress = Run({"--param", "300.1.1.1", "ver"});
    EXPECT_EQ(badAddress.exitCode, 1);
    EXPECT_NE(badAddress.err.find("VEK_E_ARG"), std::string::npos) << badAddress.err;

    // A command line the parser refuses gives exit code 2 and the usage text, apart from the exit
    // code 1 used for link failures.
    const ProcessResult usage = Run({"--type", "usb"});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_NE(usage.err.find("Usage:"), std::string::npos);
}

TEST_F(VekCtlTest, RefusedCommandGivesItsOwnExitAndStopsTheCommandsAfterIt)
{
    // "bad" gets an unrecognized-command reply and "save" a reply starting "[ERR]". Every other
    // command is accepted.
    m_controller.SetHandler([](const Frame& request) {
        if (request.payload == "bad") {
            return CFakeController::Reply(request, "Unrecognized command: bad");
        }
        if (request.payload == "save") {
            return CFakeController::Reply(request, "[ERR] save failed: flash busy");
        }
        // Only at the start does a marker refuse: a value may hold one.
        return CFakeController::Reply(request, request.payload == "P1" ? "7 [ERR]" : "OK");
    });
    struct Case
    {
        std::vector<std::string> args;
        std::string input;
        int exitCode;
        // The command payloads the controller received during this run, in order; any command
        // after a refused one must be missing.
        std::vector<std::string> sent;
    };
    // The third case shows "ver" is never sent after "save" is refused. The fourth shows the same
    // stop when commands come from standard input: "save" after "bad" is not sent.
    const Case cases[] = {
        {{"I100=5", "P1"}, "", 0, {"I100=5", "P1"}},
        {{"bad", "I100=5"}, "", 3, {"bad"}},
        {{"I100=5", "save", "ver"}, "", 3, {"I100=5", "save"}},
        {{}, "I100=5\nbad\nsave\n", 3, {"I100=5", "bad"}},
        {{}, "I100=5\nsave\n", 3, {"I100=5", "save"}},
    };
    // The controller keeps every request across runs, so this marks where the current run's
    // requests begin in Requests().
    std::size_t before = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? c.input : c.args.front());
        const ProcessResult result = Run(c.args, c.input);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
        std::vector<std::string> sent;
        const std::vector<Frame> requests = m_controller.Requests();
        for (std::size_t i = before; i < requests.size(); ++i) {
            // Only command frames are counted; other opcodes on the same connection are skipped.
            if (requests[i].op == vek::wire::kOpCommand) {
                sent.push_back(requests[i].payload);
            }
        }
        before = requests.size();
        EXPECT_EQ(sent, c.sent);
        if (c.exitCode == 3) {
            // Exit code 3 means refused, and the error output names the last command sent, which
            // is the one refused.
            EXPECT_NE(result.err.find(c.sent.back() + ": refused by the controller"), std::string::npos)
                << result.err;
        }
    }
}

// vekctl in a script against the virtual controller: the replies that refuse
// a command are the controller's own.
class VekCtlSimTest : public CLinkFixture
{
protected:
    void SetUp() override
    {
        CLinkFixture::SetUp();
        // Without the simulator program the whole suite is skipped rather than failed.
        if (CSimProcess::Program().empty()) {
            GTEST_SKIP() << "vek-sim was not built beside the tests";
        }
        std::filesystem::create_directories(m_dir / "state");
        // The simulator keeps its state in a folder under the fixture's directory and writes
        // sim.log, which is shown if Start fails.
        m_sim = std::make_unique<CSimProcess>((m_dir / "state").string(), (m_dir / "sim.log").string());
        ASSERT_TRUE(m_sim->Start()) << m_sim->Log();
    }

    void TearDown() override
    {
        // The simulator is stopped before the base fixture's own TearDown runs.
        m_sim.reset();
        CLinkFixture::TearDown();
    }

    ProcessResult Run(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--port", std::to_string(m_sim->Port())});
        return RunProcess(ExecutableDirectory() + "/vekctl", args, "", 10s);
    }

    std::unique_ptr<CSimProcess> m_sim;
};

TEST_F(VekCtlSimTest, ScriptCanTellAStoredSettingFromARefusedOne)
{
    const ProcessResult stored = Run({"I100=5", "save"});
    EXPECT_EQ(stored.exitCode, 0) << stored.err;
    // Two replies: the assignment I100=5 answers with an empty line and save answers "OK".
    EXPECT_EQ(stored.out, "\nOK\n");

    const ProcessResult unknown = Run({"I100=6", "no such command", "save"});
    EXPECT_EQ(unknown.exitCode, 3) << unknown.err;
    // The refusal text comes from the simulator, and only two lines appear because save after the
    // refused command is never sent.
    EXPECT_EQ(unknown.out, "\nUnrecognized command:no such command\n") << "save was not sent";

    const ProcessResult failed = Run({"b9", "r"});
    EXPECT_EQ(failed.exitCode, 3) << failed.err;
    // rfind with position 0 checks that the output begins with "[ERR]", so b9's reply is the
    // refusal; no "OK" shows r never ran.
    EXPECT_EQ(failed.out.rfind("[ERR]", 0), 0u) << failed.out;
    EXPECT_EQ(failed.out.find("OK"), std::string::npos) << "r was not sent";
}

TEST_F(VekCtlTest, TransfersShowProgressAndMessages)
{
    const std::string content = PatternBytes(150000);
    // Stored in a member so the handler, which outlives this scope on the controller's thread, can
    // serve it for the file upload.
    m_content = content;
    m_controller.SetHandler([this](const Frame& request) {
        std::string_view in = request.payload;
        switch (request.op) {
        case vek::wire::kOpFileDownloadChunk:
            m_received += request.payload;
            return CFakeController::Reply(request);
        case vek::wire::kOpFileDownloadEnd:
            // The end of a download answers with two messages, at levels 0 and 1, before the
            // reply. vekctl prints them as "[info 0]" and "[warning 1]".
            return FakeResponse{{vek::wire::MakeMessage("library loaded", 0),
                                 vek::wire::MakeMessage("old", 1), vek::wire::MakeReply(request.op)}};
        case vek::wire::kOpFileUploadBegin:
        case vek::wire::kOpDataUploadBegin: {
            // Both upload kinds first answer with the total size as a 64-bit value. A file upload
            // serves m_content and a gather serves a fixed two-line text.
            m_uploading = request.op == vek::wire::kOpFileUploadBegin ? m_content : "1 2\n3 4\n";
            std::string size;
            vek::wire::AppendU64(size, m_uploading.size());
            return CFakeController::Reply(request, size);
        }
        case vek::wire::kOpFileUploadChunk: {
            // A chunk request holds a 64-bit offset and then a 32-bit maximum length. substr
            // clamps the length, so the request reaching the end gets a shorter chunk.
            std::uint64_t offset = 0;
            std::uint32_t most = 0;
            vek::wire::TakeU64(in, offset);
            vek::wire::TakeU32(in, most);
            return CFakeController::Reply(request, m_uploading.substr(offset, most));
        }
        default:
            return CFakeController::Reply(request);
        }
    });
    const std::filesystem::path local = m_dir / "libcplc.so";
    WriteWholeFile(local, content);
    const ProcessResult download = Run({"download", local.string()});
    EXPECT_EQ(download.exitCode, 0) << download.err;
    // Progress goes to standard error and controller messages to standard output.
    EXPECT_NE(download.err.find("download 100%"), std::string::npos) << download.err;
    EXPECT_EQ(download.out, "[info 0] library loaded\n[warning 1] old\n");
    {
        const auto lock = m_controller.Lock();
        EXPECT_TRUE(m_received == content);
    }

    const std::filesystem::path fetched = m_dir / "dbglog.txt";
    const ProcessResult upload = Run({"upload", "6", fetched.string()});
    EXPECT_EQ(upload.exitCode, 0) << upload.err;
    EXPECT_NE(upload.err.find("upload 100%"), std::string::npos);
    EXPECT_TRUE(ReadWholeFile(fetched) == content);

    const std::filesystem::path gathered = m_dir / "gather.txt";
    const ProcessResult gather = Run({"gather", gathered.string()});
    EXPECT_EQ(gather.exitCode, 0) << gather.err;
    EXPECT_EQ(ReadWholeFile(gathered), "1 2\n3 4\n");

    const ProcessResult missing = Run({"download", (m_dir / "missing").string()});
    // A local file that does not exist fails with VEK_E_FILE and exit code 1.
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("VEK_E_FILE"), std::string::npos);
}

} // namespace
} // namespace vektest
