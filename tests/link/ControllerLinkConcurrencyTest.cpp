// Serial-line discipline: on RS232, Query and UploadData never overlap inside
// the library and are spaced by the pause; otherwise the link adds no lock.

#include "tests/link/LinkTestSupport.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Each helper makes one call and returns whether it succeeded. VersionOnce ignores its result and
// always reports success.
bool QueryOnce(CControllerLink& link)
{
    char reply[256] = {};
    return link.Query("#1MS", reply, sizeof reply);
}

bool UploadOnce(CControllerLink& link)
{
    char* data = nullptr;
    int32_t length = 0;
    return link.UploadData(&data, &length, VEK_DATA_GATHER);
}

bool VersionOnce(CControllerLink& link)
{
    link.GetFirmwareVersion(true);
    return true;
}

bool SendOnce(CControllerLink& link)
{
    return link.SendLine("P1=1");
}

// callsPerThread is the number of calls each thread makes, delayMs the scripted library's delay
// per call, and serialised whether the calls must never overlap.
struct ConcurrencyCase
{
    const char* name;
    int32_t commType;
    bool (*first)(CControllerLink&);
    bool (*second)(CControllerLink&);
    int callsPerThread;
    int delayMs;
    bool serialised;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const ConcurrencyCase& c, std::ostream* out)
{
    *out << c.name;
}

class LinkConcurrencyTest : public ScriptedLinkTest, public ::testing::WithParamInterface<ConcurrencyCase>
{
protected:
    // Two threads released together, each making its calls.
    void RunTwoThreads(const ConcurrencyCase& c)
    {
        // A spin barrier: each thread increments `ready`, then yields until both have arrived, so
        // the two start their calls together.
        std::atomic<int> ready{0};
        std::atomic<bool> allOk{true};
        auto worker = [&](bool (*operation)(CControllerLink&)) {
            ++ready;
            while (ready.load() < 2)
                std::this_thread::yield();
            for (int i = 0; i < c.callsPerThread; ++i)
                if (!operation(link))
                    allOk = false;
        };
        std::thread a(worker, c.first);
        std::thread b(worker, c.second);
        a.join();
        b.join();
        EXPECT_TRUE(allOk.load());
    }
};

TEST_P(LinkConcurrencyTest, SerialLineSerialisesOnlyQueryAndUploadData)
{
    const ConcurrencyCase& c = GetParam();
    OpenLink(c.commType);
    vek.SetDelayMs(c.delayMs);

    RunTwoThreads(c);

    auto times = vek.Times();
    // Every call reaches the library once: five calls per thread give ten entries.
    ASSERT_EQ(times.size(), static_cast<size_t>(2 * c.callsPerThread));
    if (!c.serialised) {
        // Without the lock, the two calls must actually be seen inside the library at the same
        // time.
        EXPECT_EQ(vek.MaxConcurrency(), 2) << "the calls were expected to meet inside the library";
        return;
    }
    EXPECT_EQ(vek.MaxConcurrency(), 1);
    // Times are in nanoseconds. Once sorted by entry, each call must start at least 5 ms
    // (5,000,000 ns) after the previous one left.
    std::sort(times.begin(), times.end(), [](const auto& x, const auto& y) { return x.entered < y.entered; });
    constexpr long long kPauseNs = 5'000'000;
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_GE(times[i].entered - times[i - 1].left, kPauseNs) << "call " << i << " followed too closely";
}

// Long delays where the calls must meet, so that two threads released
// together surely overlap; the serial-line cases prove that they never do.
INSTANTIATE_TEST_SUITE_P(
    Link, LinkConcurrencyTest,
    ::testing::Values(
        ConcurrencyCase{"Rs232Queries", CControllerLink::kCommRs232, QueryOnce, QueryOnce, 5, 10, true},
        ConcurrencyCase{"Rs232QueryAndUpload", CControllerLink::kCommRs232, QueryOnce, UploadOnce, 4, 10,
                        true},
        ConcurrencyCase{"Rs232QueryAndVersion", CControllerLink::kCommRs232, QueryOnce, VersionOnce, 4, 10,
                        true},
        ConcurrencyCase{"Rs232SendLineIsNotLocked", CControllerLink::kCommRs232, SendOnce, SendOnce, 1, 300,
                        false},
        ConcurrencyCase{"TcpQueries", CControllerLink::kCommTcp, QueryOnce, QueryOnce, 1, 300, false},
        ConcurrencyCase{"TcpUploads", CControllerLink::kCommTcp, UploadOnce, UploadOnce, 1, 300, false},
        ConcurrencyCase{"PcieQueries", CControllerLink::kCommPcie, QueryOnce, QueryOnce, 1, 300, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Two links on port 3 each make four queries. All eight reach the library, and no two overlap.
TEST(LinkSerialLine, TwoLinksOfOneProcessShareTheLine)
{
    // Each link has its own lock object on the same lock file; the file lock
    // keeps them apart.
    ScriptedVekControl vek(kScriptedLibrary);
    CControllerLink first(kScriptedLibrary);
    CControllerLink second(kScriptedLibrary);
    for (CControllerLink* link : {&first, &second}) {
        ASSERT_TRUE(link->Configure(1, CControllerLink::kCommRs232, 3, "115200,N,8,1"));
        ASSERT_TRUE(link->Open());
    }
    // Reset runs after Configure and Open, so the counted times and concurrency cover only the
    // queries.
    vek.Reset();
    vek.SetDelayMs(10);
    std::thread a([&] {
        for (int i = 0; i < 4; ++i)
            QueryOnce(first);
    });
    std::thread b([&] {
        for (int i = 0; i < 4; ++i)
            QueryOnce(second);
    });
    a.join();
    b.join();
    EXPECT_EQ(vek.Times().size(), 8u);
    EXPECT_EQ(vek.MaxConcurrency(), 1);
}

} // namespace
