// Gathered data through libvek.so from an in-process vek-sim server whose
// servo loop the test drives itself, so that minutes of gathering take a
// moment.
#include "LinkTestSupport.h"
#include "sim/SimController.h"
#include "sim/SimServer.h"
#include "vek/vek.h"
#include "vek/wire/Frame.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>

namespace vektest {
namespace {

class GatherUploadTest : public CLinkFixture
{
protected:
    void SetUp() override
    {
        CLinkFixture::SetUp();
        // Formatting minutes of samples is work: the default wait, not the short one of the fixture.
        ::setenv("VEK_TIMEOUT_MS", "3000", 1);
        sim::CServerOptions options;
        options.port = 0;
        m_server = std::make_unique<sim::CSimServer>(m_controller, options);
        std::string error;
        ASSERT_TRUE(m_server->Start(error)) << error;
        m_thread = std::thread([this] { m_server->Run(); });
        ASSERT_EQ(vek_config(1, VEK_COMM_TCP, m_server->Port(), "127.0.0.1"), VEK_OK);
        ASSERT_EQ(vek_open(1), VEK_OK);
    }

    void TearDown() override
    {
        vek_close(1);
        if (m_server) {
            m_server->Stop();
        }
        if (m_thread.joinable()) {
            m_thread.join();
        }
        CLinkFixture::TearDown();
    }

    std::string Query(const char* command)
    {
        char reply[256] = {};
        EXPECT_EQ(vek_get_response(1, command, reply, sizeof(reply)), VEK_OK) << command;
        return reply;
    }

    sim::CSimController m_controller{sim::SimIdentity{}, sim::CStateFolder(std::string())};
    std::unique_ptr<sim::CSimServer> m_server;
    std::thread m_thread;
};

// The time of each sample line, in order; empty when a line is not a whole sample.
std::vector<double> SampleTimes(std::string_view text)
{
    std::vector<double> times;
    std::size_t start = text.find('\n') + 1;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            return {};
        }
        const std::string line(text.substr(start, end - start));
        const std::size_t t = line.find(",t=");
        if (line.rfind("X=", 0) != 0 || t == std::string::npos) {
            return {};
        }
        times.push_back(std::strtod(line.c_str() + t + 3, nullptr));
        start = end + 1;
    }
    return times;
}

TEST_F(GatherUploadTest, AMinuteGatheredAtOneMillisecondIsUploadedWhole)
{
    constexpr int kPeriods = 60000;
    EXPECT_EQ(Query("gatgat"), "OK");
    EXPECT_EQ(Query("#1J=200000"), "OK");
    for (int i = 0; i < kPeriods; ++i) {
        m_controller.Motion().Step();
    }
    EXPECT_EQ(Query("endgat"), "OK");

    char* data = nullptr;
    int length = 0;
    ASSERT_EQ(vek_data_upload(1, &data, &length, VEK_DATA_GATHER, 0, 0), VEK_OK);
    const std::string_view text(data, static_cast<std::size_t>(length));
    EXPECT_GT(text.size(), vek::wire::kMaxPayload); // more than one frame can carry
    ASSERT_EQ(text.rfind("A=1000,B=1000\n", 0), 0u);
    const std::vector<double> times = SampleTimes(text);
    ASSERT_EQ(times.size(), static_cast<std::size_t>(kPeriods));
    for (std::size_t i = 0; i < times.size(); ++i) {
        ASSERT_DOUBLE_EQ(times[i], static_cast<double>(i)) << "sample " << i;
    }
}

} // namespace
} // namespace vektest
