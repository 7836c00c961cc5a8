// libvek.so against the real vek-sim, started by each test on a free port.
#include "LinkTestSupport.h"
#include "SimProcess.h"
#include "vek/vek.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace vektest {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Each test gets its own vek-sim process, with its state folder and log inside the fixture's
// temporary folder, and talks to it over link 1.
class SimIntegrationTest : public CLinkFixture
{
protected:
    static constexpr int kSimTimeoutMs = 1500;

    void SetUp() override
    {
        CLinkFixture::SetUp();
        // The skip comes after the base SetUp, so the base TearDown still runs its cleanup. The
        // timeout set next replaces the base value of 400 ms in the environment.
        if (CSimProcess::Program().empty()) {
            GTEST_SKIP() << "vek-sim was not built beside the tests";
        }
        ::setenv("VEK_TIMEOUT_MS", std::to_string(kSimTimeoutMs).c_str(), 1);
        fs::create_directories(m_dir / "state");
        m_sim = std::make_unique<CSimProcess>((m_dir / "state").string(), (m_dir / "sim.log").string());
    }

    void TearDown() override
    {
        // The link is closed and the simulator ended before the base TearDown removes the folder
        // that holds the simulator's state and log.
        vek_close(1);
        m_sim.reset();
        CLinkFixture::TearDown();
    }

    // Starts the simulator, points link 1 at its TCP port on the loopback address, then opens the
    // link; vek_open depends on the config before it.
    void StartAndOpen(const std::vector<std::string>& extraArgs = {})
    {
        ASSERT_TRUE(m_sim->Start(extraArgs)) << m_sim->Log();
        ASSERT_EQ(vek_config(1, VEK_COMM_TCP, m_sim->Port(), "127.0.0.1"), VEK_OK);
        ASSERT_EQ(vek_open(1), VEK_OK);
    }

    static std::string Query(const std::string& command)
    {
        char reply[4096] = {};
        const int status = vek_get_response(1, command.c_str(), reply, sizeof(reply));
        // Failures come back as "status N", so a test can compare an error code with the same
        // string operations it uses for replies.
        return status == VEK_OK ? std::string(reply) : "status " + std::to_string(status);
    }

    std::unique_ptr<CSimProcess> m_sim;
};

TEST_F(SimIntegrationTest, CommandsAndVariablesWithTheMotorPrefix)
{
    StartAndOpen();
    EXPECT_NE(Query("ver").find("VEK:"), std::string::npos);
    // rfind with position 0 only matches at the start, so this checks that the reply begins with
    // the text.
    EXPECT_EQ(Query("no such thing").rfind("Unrecognized command:", 0), 0u);
    // Motor 3's variable 16 is I316; motor 10's is I1016.
    Query("I316=123.5");
    Query("I1016=7");
    EXPECT_DOUBLE_EQ(std::strtod(Query("I316").c_str(), nullptr), 123.5);
    EXPECT_DOUBLE_EQ(std::strtod(Query("I1016").c_str(), nullptr), 7.0);
    // The reply must not begin with "status ", so the query must succeed.
    EXPECT_NE(Query("#1p").rfind("status ", 0), 0u);
}

TEST_F(SimIntegrationTest, EveryUploadKind)
{
    const fs::path coreDump = m_dir / "core.gz";
    WriteWholeFile(coreDump, PatternBytes(200000));
    // The core dump file is given to the simulator before it starts, so the core dump upload has
    // 200000 known bytes to return.
    StartAndOpen({"--core-dump", coreDump.string()});
    Query("I130=5");
    for (int kind : {VEK_UPLOAD_CONFIG, VEK_UPLOAD_CONFIG_ALL, VEK_UPLOAD_LAST_CNC, VEK_UPLOAD_DEBUG_LOG,
                     VEK_UPLOAD_LAST_COMMANDS, VEK_UPLOAD_CORE_DUMP}) {
        SCOPED_TRACE(kind);
        // Each kind starts from an empty record, so the progress check sees only this upload.
        Recorded() = {};
        const fs::path target = m_dir / ("kind" + std::to_string(kind));
        ASSERT_EQ(vek_file_upload(1, target.c_str(), kind, RecordProgress, RecordMessage), VEK_OK);
        EXPECT_TRUE(fs::exists(target));
        EXPECT_TRUE(ProgressRisesTo100(Recorded().progress));
    }
    // Targets are named after the kind's number: kind8 must equal the core dump's bytes, and kind7
    // must contain the variable set above.
    EXPECT_TRUE(ReadWholeFile(m_dir / "kind8") == PatternBytes(200000));
    EXPECT_NE(ReadWholeFile(m_dir / "kind7").find("I130=5"), std::string::npos);
    // Kind 2 is not among those above, so the call is refused and no target file appears.
    EXPECT_EQ(vek_file_upload(1, (m_dir / "kind2").c_str(), 2, nullptr, nullptr), VEK_E_REFUSED);
    EXPECT_FALSE(fs::exists(m_dir / "kind2"));
}

TEST_F(SimIntegrationTest, DownloadedConfigurationIsAppliedWithProgressTo100)
{
    StartAndOpen();
    std::string config;
    for (int i = 0; i < 3000; ++i) {
        // Cycles through P100 to P149 (for example, i = 51 writes P101=51) for 3000 lines. The
        // I130 line comes last, so the query below shows the whole file was applied.
        config += "P" + std::to_string(100 + i % 50) + "=" + std::to_string(i) + "\n";
    }
    config += "I130=42\n";
    const fs::path file = m_dir / "settings.cfg";
    WriteWholeFile(file, config);
    ASSERT_EQ(vek_file_download(1, file.c_str(), RecordProgress, RecordMessage), VEK_OK);
    EXPECT_TRUE(ProgressRisesTo100(Recorded().progress));
    EXPECT_DOUBLE_EQ(std::strtod(Query("I130").c_str(), nullptr), 42.0);
}

TEST_F(SimIntegrationTest, GatheredDataAndBufferCount)
{
    StartAndOpen();
    char* data = nullptr;
    int length = -1;
    ASSERT_EQ(vek_data_upload(1, &data, &length, VEK_DATA_GATHER, 0, 0), VEK_OK);
    ASSERT_NE(data, nullptr);
    EXPECT_GE(length, 0);
    // The buffer carries a terminating zero one byte past length.
    EXPECT_EQ(data[length], '\0');
    vek_data_free(1, data);

    ASSERT_EQ(vek_cnc_start(1), VEK_OK);
    ASSERT_EQ(vek_cnc_send(1, "G01 X10 Y10 F1000"), VEK_OK);
    ASSERT_EQ(vek_cnc_send(1, "G01 X20 Y0"), VEK_OK);
    int count = -1;
    EXPECT_EQ(vek_buffer_getcmdcnt(1, &count), VEK_OK);
    // The two lines sent since vek_cnc_start are counted while the program is still open.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(vek_cnc_end(1), VEK_OK);
}

TEST_F(SimIntegrationTest, GatheringAMoveUploadsSampleLinesEveryServoPeriod)
{
    // With a 2 ms servo period, 400 ms of gathering should give well over 100 sample lines.
    StartAndOpen({"--servo-ms", "2"});
    // Starts gathering, jogs motor 1 to 5000, waits, then stops gathering before the upload.
    EXPECT_EQ(Query("gatgat"), "OK");
    EXPECT_EQ(Query("#1J=5000"), "OK");
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(Query("endgat"), "OK");
    char* data = nullptr;
    int length = -1;
    ASSERT_EQ(vek_data_upload(1, &data, &length, VEK_DATA_GATHER, 0, 0), VEK_OK);
    ASSERT_NE(data, nullptr);
    std::string text(data, static_cast<std::size_t>(length));
    vek_data_free(1, data);
    ASSERT_EQ(text.rfind("A=1000,B=1000\n", 0), 0u) << text.substr(0, 100);
    // Sample lines: each value two characters after its letter's first occurrence.
    std::vector<double> times;
    double lastCommand = 0;
    for (std::size_t start = text.find('\n') + 1; start < text.size();) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ASSERT_NE(line.find('t'), std::string::npos) << line;
        times.push_back(std::strtod(line.c_str() + line.find('t') + 2, nullptr));
        lastCommand = std::strtod(line.c_str() + line.find('x') + 2, nullptr);
    }
    ASSERT_GT(times.size(), 100u); // 400 ms at 2 ms, less the time of the commands
    for (std::size_t i = 1; i < times.size(); ++i) {
        // Each sample is exactly one servo period after the one before, so none was dropped or
        // repeated.
        ASSERT_DOUBLE_EQ(times[i] - times[i - 1], 2.0);
    }
    EXPECT_DOUBLE_EQ(lastCommand, 5000); // the 0.15 s move has ended
}

TEST_F(SimIntegrationTest, FourThreadsAtOnce)
{
    StartAndOpen();
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &wrong] {
            // Each thread sets and reads only its own variable, P200 to P203, so any mismatch
            // means a reply reached the wrong thread.
            const std::string variable = "P" + std::to_string(200 + t);
            for (int i = 0; i < 100; ++i) {
                char reply[256] = {};
                const std::string set = variable + "=" + std::to_string(i);
                if (vek_get_response(1, set.c_str(), reply, sizeof(reply)) != VEK_OK ||
                    vek_get_response(1, variable.c_str(), reply, sizeof(reply)) != VEK_OK ||
                    std::strtod(reply, nullptr) != i) {
                    ++wrong;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // The atomic count is read only after every thread has joined.
    EXPECT_EQ(wrong.load(), 0);
}

// The device vek-sim prints as "vek-sim pty /dev/pts/N" once it serves one.
std::string PtyDevice(const CSimProcess& sim)
{
    constexpr std::string_view kLead = "vek-sim pty ";
    // Polls the log every 10 ms, up to 200 times (about 2 s). It waits for the newline so a
    // half-written line is not taken; an empty result means the device never appeared.
    for (int tries = 0; tries < 200; ++tries) {
        const std::string log = sim.Log();
        const std::size_t at = log.find(kLead);
        const std::size_t end = at == std::string::npos ? at : log.find('\n', at);
        if (end != std::string::npos) {
            return log.substr(at + kLead.size(), end - at - kLead.size());
        }
        std::this_thread::sleep_for(10ms);
    }
    return {};
}

TEST_F(SimIntegrationTest, SerialLineOverThePseudoTerminal)
{
    // Started without StartAndOpen because the link is configured for a serial line, not TCP.
    ASSERT_TRUE(m_sim->Start({"--pty"})) << m_sim->Log();
    const std::string device = PtyDevice(*m_sim);
    ASSERT_FALSE(device.empty()) << m_sim->Log();
    ::setenv("VEK_SERIAL_DEVICE", device.c_str(), 1);
    // VEK_SERIAL_DEVICE, set just above, names the pseudo-terminal, and the fixture's TearDown
    // unsets it.
    ASSERT_EQ(vek_config(1, VEK_COMM_RS232, 1, "115200,N,8,1"), VEK_OK);
    ASSERT_EQ(vek_open(1), VEK_OK);
    EXPECT_NE(Query("ver").find("VEK:"), std::string::npos);
    Query("P300=17");
    EXPECT_DOUBLE_EQ(std::strtod(Query("P300").c_str(), nullptr), 17.0);
    const fs::path target = m_dir / "LastCmd.txt";
    ASSERT_EQ(vek_file_upload(1, target.c_str(), VEK_UPLOAD_LAST_COMMANDS, RecordProgress, nullptr), VEK_OK);
    // The last-commands upload must include the variable set over the same line.
    EXPECT_NE(ReadWholeFile(target).find("P300=17"), std::string::npos);
    EXPECT_TRUE(ProgressRisesTo100(Recorded().progress));

    // Closing and opening the line again starts clean.
    ASSERT_EQ(vek_close(1), VEK_OK);
    ASSERT_EQ(vek_open(1), VEK_OK);
    EXPECT_NE(Query("ver").find("VEK:"), std::string::npos);
}

TEST_F(SimIntegrationTest, LocalSocketTransport)
{
    const std::string socket = (m_dir / "pcie.sock").string();
    ASSERT_TRUE(m_sim->Start({"--local", socket}, socket)) << m_sim->Log();
    // The PCIE link is configured with the same socket path the simulator was given.
    ASSERT_EQ(vek_config(1, VEK_COMM_PCIE, 0, socket.c_str()), VEK_OK);
    ASSERT_EQ(vek_open(1), VEK_OK);
    EXPECT_NE(Query("ver").find("VEK:"), std::string::npos);
}

TEST_F(SimIntegrationTest, StoppedMidQueryFailsInTimeAndReopensAfterRestart)
{
    StartAndOpen();
    // With the simulator frozen, the query gets no reply. It must end with a timeout within the
    // configured 1500 ms plus one second of slack.
    m_sim->Freeze();
    const auto start = Clock::now();
    EXPECT_EQ(Query("#1p"), "status " + std::to_string(VEK_E_TIMEOUT));
    const auto waited = Clock::now() - start;
    EXPECT_LT(waited, std::chrono::milliseconds(kSimTimeoutMs) + 1s);
    m_sim->Kill();

    // Link 1 keeps its configuration from StartAndOpen, so after the restart only vek_open is
    // called.
    EXPECT_NE(vek_open(1), VEK_OK); // nobody listens now
    ASSERT_TRUE(m_sim->Start()) << m_sim->Log();
    ASSERT_EQ(vek_open(1), VEK_OK);
    EXPECT_NE(Query("ver").find("VEK:"), std::string::npos);
}

TEST_F(SimIntegrationTest, InjectedFaultsGiveTheirStatusAndTheLinkRecovers)
{
    StartAndOpen({"--drop-after", "2"});
    // With --drop-after 2, two queries get through, the third ends with VEK_E_IO and the fourth
    // succeeds on a new connection.
    EXPECT_NE(Query("ver").rfind("status ", 0), 0u);
    EXPECT_NE(Query("ver").rfind("status ", 0), 0u);
    EXPECT_EQ(Query("ver"), "status " + std::to_string(VEK_E_IO));
    EXPECT_NE(Query("ver").find("VEK:"), std::string::npos); // a new connection, counted afresh
    m_sim->Stop();

    // Each injected fault runs on a fresh simulator after Stop, and the link is reopened before
    // the query.
    ASSERT_TRUE(m_sim->Start({"--garble-header"})) << m_sim->Log();
    ASSERT_EQ(vek_open(1), VEK_OK);
    EXPECT_EQ(Query("ver"), "status " + std::to_string(VEK_E_PROTOCOL));
    m_sim->Stop();

    // A reply delay of 2000 ms, 500 ms beyond the 1500 ms timeout, must give VEK_E_TIMEOUT.
    ASSERT_TRUE(m_sim->Start({"--delay-ms", std::to_string(kSimTimeoutMs + 500)})) << m_sim->Log();
    ASSERT_EQ(vek_open(1), VEK_OK);
    EXPECT_EQ(Query("ver"), "status " + std::to_string(VEK_E_TIMEOUT));
}

} // namespace
} // namespace vektest
