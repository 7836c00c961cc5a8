// libvek.so through its C entry points against the in-test fake controller.
#include "FakeController.h"
#include "LinkTestSupport.h"
#include "vek/vek.h"
#include "vek/wire/Payload.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <thread>

namespace vektest {
namespace {

using namespace std::chrono_literals;
using vek::wire::Frame;
using Clock = std::chrono::steady_clock;

// Configures the link for TCP to the fake controller on loopback and opens it; a refused
// configuration is returned without trying to open.
int OpenTcp(const CFakeController& controller, int link = 1)
{
    const int configured = vek_config(link, VEK_COMM_TCP, controller.Port(), "127.0.0.1");
    return configured != VEK_OK ? configured : vek_open(link);
}

// Returns the reply text, or "status N" on failure, so a test compares one string whatever the
// outcome.
std::string Query(const char* command, int link = 1)
{
    char reply[256] = {};
    const int status = vek_get_response(link, command, reply, sizeof(reply));
    return status == VEK_OK ? std::string(reply) : "status " + std::to_string(status);
}

using LinkTest = CLinkFixture;

TEST_F(LinkTest, CommandRoundTripIsBinarySafeOnTheWire)
{
    CFakeController controller;
    ASSERT_EQ(OpenTcp(controller), VEK_OK);
    // The empty command still makes a request, which is why two requests are counted below.
    EXPECT_EQ(Query("#1j+"), "echo:#1j+");
    EXPECT_EQ(Query(""), "echo:");
    const std::vector<Frame> requests = controller.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].op, vek::wire::kOpCommand);
    // Only the first request's op and payload are checked here.
    EXPECT_EQ(requests[0].payload, "#1j+"); // no line end, no NUL
}

TEST_F(LinkTest, ReplyIsCutToTheBufferAndAlwaysTerminated)
{
    CFakeController controller;
    // Every reply is the ten characters "0123456789".
    controller.SetHandler([](const Frame& request) { return CFakeController::Reply(request, "0123456789"); });
    ASSERT_EQ(OpenTcp(controller), VEK_OK);
    struct Case
    {
        int size;
        std::string expected;
    };
    // The size counts the terminator: size 1 holds only the NUL, 10 holds nine characters and 11
    // holds all ten.
    for (const Case& c : {Case{1, ""}, Case{2, "0"}, Case{10, "012345678"}, Case{11, "0123456789"},
                          Case{4096, "0123456789"}}) {
        SCOPED_TRACE(c.size);
        // Eight spare bytes filled with 'X' sit past the given size, so writing beyond it shows at
        // buffer[size].
        std::vector<char> buffer(static_cast<std::size_t>(c.size) + 8, 'X');
        ASSERT_EQ(vek_get_response(1, "PR", buffer.data(), c.size), VEK_OK);
        EXPECT_EQ(std::string(buffer.data()), c.expected);
        EXPECT_EQ(buffer[static_cast<std::size_t>(c.size)], 'X') << "wrote past the buffer";
    }
    char reply[4];
    // Zero or negative sizes, a null buffer and a null command are all refused with VEK_E_ARG.
    EXPECT_EQ(vek_get_response(1, "PR", reply, 0), VEK_E_ARG);
    EXPECT_EQ(vek_get_response(1, "PR", reply, -5), VEK_E_ARG);
    EXPECT_EQ(vek_get_response(1, "PR", nullptr, 4), VEK_E_ARG);
    EXPECT_EQ(vek_get_response(1, nullptr, reply, 4), VEK_E_ARG);
}

TEST_F(LinkTest, CallsOnAnUnknownUnconfiguredOrClosedLink)
{
    char reply[16];
    // Link numbers out of range, below zero or very large, are argument errors rather than "not
    // open".
    EXPECT_EQ(vek_get_response(-1, "ver", reply, 16), VEK_E_ARG);
    EXPECT_EQ(vek_get_response(100000, "ver", reply, 16), VEK_E_ARG);
    EXPECT_EQ(vek_open(3), VEK_E_NOT_OPEN); // never configured
    CFakeController controller;
    ASSERT_EQ(vek_config(1, VEK_COMM_TCP, controller.Port(), "127.0.0.1"), VEK_OK);
    // Configured but not yet opened, the link refuses calls.
    EXPECT_EQ(vek_get_response(1, "ver", reply, 16), VEK_E_NOT_OPEN);
    ASSERT_EQ(vek_open(1), VEK_OK);
    ASSERT_EQ(vek_close(1), VEK_OK);
    EXPECT_EQ(vek_send_line(1, "X"), VEK_E_NOT_OPEN);
    // A failed configuration leaves the link unusable rather than on old settings.
    ASSERT_EQ(vek_open(1), VEK_OK);
    // The bad address fails while the link is open, and afterwards the link cannot be opened on
    // the earlier settings.
    EXPECT_EQ(vek_config(1, VEK_COMM_TCP, controller.Port(), "not an address"), VEK_E_ARG);
    EXPECT_EQ(vek_open(1), VEK_E_NOT_OPEN);
}

TEST_F(LinkTest, TooLongTextsAreRefusedBeforeSending)
{
    CFakeController controller;
    ASSERT_EQ(OpenTcp(controller), VEK_OK);
    // One byte over kMaxPayload, so text calls refuse it with VEK_E_TOOBIG.
    const std::string huge(vek::wire::kMaxPayload + 1, 'a');
    char reply[16];
    EXPECT_EQ(vek_get_response(1, huge.c_str(), reply, sizeof(reply)), VEK_E_TOOBIG);
    EXPECT_EQ(vek_send_line(1, huge.c_str()), VEK_E_TOOBIG);
    // Null data with a positive length, or a negative length, is refused before anything is sent.
    EXPECT_EQ(vek_data_download(1, nullptr, 5, 0, 0), VEK_E_ARG);
    EXPECT_EQ(vek_data_download(1, "abc", -1, 0, 0), VEK_E_ARG);
    // None of the refused calls reached the controller.
    EXPECT_TRUE(controller.Requests().empty());
    // The largest text that fits still goes through, and data of any size moves in chunks.
    EXPECT_EQ(vek_send_line(1, huge.substr(1).c_str()), VEK_OK);
    EXPECT_EQ(vek_data_download(1, huge.data(), static_cast<int>(huge.size()), 0, 0), VEK_OK);
}

TEST_F(LinkTest, HelloMustBeAnsweredByAController)
{
    CFakeController controller;
    // A greeting answered with a reply of another op is a protocol error; next comes a refusal,
    // whose status is passed on, and then silence, which times out.
    controller.SetHelloHandler(
        [](const Frame&) { return FakeResponse{{vek::wire::MakeReply(vek::wire::kOpCommand, 0, "who?")}}; });
    EXPECT_EQ(OpenTcp(controller), VEK_E_PROTOCOL);
    controller.SetHelloHandler(
        [](const Frame& request) { return CFakeController::Reply(request, "", VEK_E_REFUSED); });
    EXPECT_EQ(vek_open(1), VEK_E_REFUSED);
    controller.SetHelloHandler([](const Frame&) { return FakeResponse{{}, FakeResponse::Action::kIgnore}; });
    EXPECT_EQ(vek_open(1), VEK_E_TIMEOUT);
    // After the failed opens the link is not open.
    EXPECT_EQ(vek_send_line(1, "X"), VEK_E_NOT_OPEN);
}

TEST_F(LinkTest, NothingListeningIsAConnectError)
{
    int port = 0;
    {
        CFakeController gone;
        // The controller is destroyed at the end of this scope, so its port no longer accepts
        // connections.
        port = gone.Port();
    }
    ASSERT_EQ(vek_config(1, VEK_COMM_TCP, port, "127.0.0.1"), VEK_OK);
    EXPECT_EQ(vek_open(1), VEK_E_CONNECT);
}

TEST_F(LinkTest, SilentControllerTimesOutWithinTheTimeoutAndTheLinkRecovers)
{
    CFakeController controller;
    ASSERT_EQ(OpenTcp(controller), VEK_OK);
    controller.SetHandler([](const Frame&) { return FakeResponse{{}, FakeResponse::Action::kIgnore}; });
    const auto start = Clock::now();
    char reply[16] = "unchanged";
    // The wait lasts at least one timeout and less than one timeout plus a second.
    EXPECT_EQ(vek_get_response(1, "#1p", reply, sizeof(reply)), VEK_E_TIMEOUT);
    const auto waited = Clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(kTimeoutMs));
    EXPECT_LT(waited, std::chrono::milliseconds(kTimeoutMs) + 1s);
    // On failure the reply buffer is left as an empty string, not with its earlier text.
    EXPECT_STREQ(reply, "");

    // A late reply to the abandoned request must not be taken for the next one.
    controller.SetHandler([](const Frame& request) { return CFakeController::Reply(request, "fresh"); });
    EXPECT_EQ(Query("#1p"), "fresh");
    // Two connections show the link reconnected after the timeout instead of reading on the old
    // stream.
    EXPECT_EQ(controller.Connections(), 2);
}

TEST_F(LinkTest, DroppedConnectionFailsTheCallAndReconnects)
{
    CFakeController controller;
    ASSERT_EQ(OpenTcp(controller), VEK_OK);
    controller.SetHandler([](const Frame&) { return FakeResponse{{}, FakeResponse::Action::kDrop}; });
    const auto start = Clock::now();
    // A dropped connection fails at once with VEK_E_IO, well before the timeout.
    EXPECT_EQ(Query("I100"), "status " + std::to_string(VEK_E_IO));
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(kTimeoutMs));

    controller.SetHandler([](const Frame& request) { return CFakeController::Reply(request, "back"); });
    // The next call connects again by itself, and reopening an open link connects afresh, so three
    // connections in all.
    EXPECT_EQ(Query("I100"), "back"); // the next call connects again by itself
    EXPECT_EQ(vek_open(1), VEK_OK);   // and reopening an open link starts afresh
    EXPECT_EQ(Query("I100"), "back");
    EXPECT_EQ(controller.Connections(), 3);
}

TEST_F(LinkTest, FailedReconnectIsAConnectErrorWhateverTheGreetingDid)
{
    struct Case
    {
        const char* name;
        FakeHandler hello;
    };
    // Each case is one way the greeting on reconnect can go wrong; on a first open these gave
    // different codes, but a reconnect reports VEK_E_CONNECT for all of them.
    const Case cases[] = {
        {"silent",
         [](const Frame&) {
             return FakeResponse{{}, FakeResponse::Action::kIgnore};
         }},
        {"dropped",
         [](const Frame&) {
             return FakeResponse{{}, FakeResponse::Action::kDrop};
         }},
        {"another op",
         [](const Frame&) { return FakeResponse{{vek::wire::MakeReply(vek::wire::kOpCommand, 0, "who?")}}; }},
        {"refused", [](const Frame& request) { return CFakeController::Reply(request, "", VEK_E_REFUSED); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFakeController controller;
        ASSERT_EQ(OpenTcp(controller), VEK_OK);
        // Dropping the first command leaves the link to reconnect on its next call, which meets
        // the bad greeting.
        controller.SetHandler([](const Frame&) { return FakeResponse{{}, FakeResponse::Action::kDrop}; });
        EXPECT_EQ(Query("I100"), "status " + std::to_string(VEK_E_IO));
        controller.SetHelloHandler(c.hello);
        EXPECT_EQ(vek_send_line(1, "X"), VEK_E_CONNECT);
        // The link stays open: once the controller greets again, calls go through.
        controller.SetHelloHandler(
            [](const Frame& request) { return CFakeController::Reply(request, "back"); });
        controller.SetHandler([](const Frame& request) { return CFakeController::Reply(request, "back"); });
        // With a good greeting restored, the still-open link reconnects and the call succeeds.
        EXPECT_EQ(Query("I100"), "back");
    }
}

TEST_F(LinkTest, LeftoverFramesAreNeverTakenForTheNextReply)
{
    // The controller answers the first command twice: the second copy comes
    // with the reply (and lands in the same read) or a little later (and
    // waits on the socket).
    struct Case
    {
        const char* name;
        bool later;
    };
    for (const Case& c : {Case{"in the same read", false}, Case{"on the socket", true}}) {
        SCOPED_TRACE(c.name);
        // Read and set only inside the handler.
        bool answered = false; // under the controller's lock; outlives its thread
        CFakeController controller;
        ASSERT_EQ(OpenTcp(controller), VEK_OK);
        controller.SetHandler([&answered, later = c.later](const Frame& request) {
            if (answered) {
                return CFakeController::Reply(request, "echo:" + request.payload);
            }
            answered = true;
            const Frame reply = vek::wire::MakeReply(request.op, 0, "echo:" + request.payload);
            FakeResponse response{{reply, vek::wire::MakeReply(request.op, 0, "stale")}};
            // Both in one write, or the copy in a write of its own 30 ms later.
            response.pieceSize = later ? vek::wire::EncodeFrame(reply).size() : std::string::npos;
            response.pieceGap = 30ms;
            return response;
        });
        EXPECT_EQ(Query("first"), "echo:first");
        // Once the controller has sent both copies (after HELLO and the first
        // command), give the second one time to cross, delayed ACK included.
        const auto giveUp = Clock::now() + 2s;
        // Waits until the controller has answered twice (the greeting and the first command) or
        // two seconds have passed.
        while (controller.Answered() < 2 && Clock::now() < giveUp) {
            std::this_thread::sleep_for(5ms);
        }
        std::this_thread::sleep_for(100ms);
        // Had the stale copy been kept, "second" would get "stale" and every later reply would be
        // one behind.
        EXPECT_EQ(Query("second"), "echo:second");
        EXPECT_EQ(Query("third"), "echo:third");
        // One connection: the leftover frame was dropped without reconnecting.
        EXPECT_EQ(controller.Connections(), 1);
    }
}

TEST_F(LinkTest, MessagesKeepACallGoingOnlyUpToItsOverallLimit)
{
    // Each message restarts the wait for the reply, but a call ends after
    // ten timeouts in all, even with a message every 150 ms.
    constexpr auto kGap = 150ms;
    struct Case
    {
        int messages;
        int expected;
    };
    // 15 gaps of 150 ms, about 2.25 s, must finish within ten timeouts; 60 gaps, about 9 s, must
    // not.
    for (const Case& c : {Case{15, VEK_OK}, Case{60, VEK_E_TIMEOUT}}) {
        SCOPED_TRACE(c.messages);
        CFakeController controller;
        ASSERT_EQ(OpenTcp(controller), VEK_OK);
        controller.SetHandler([&c, kGap](const Frame& request) {
            FakeResponse response;
            const Frame report = vek::wire::MakeMessage("busy", 0);
            response.frames.assign(static_cast<std::size_t>(c.messages), report);
            response.frames.push_back(vek::wire::MakeReply(request.op, 0, "done"));
            // Each message frame goes in its own write, 150 ms apart, with the reply after the
            // last one.
            response.pieceSize = vek::wire::EncodeFrame(report).size();
            response.pieceGap = kGap;
            return response;
        });
        const auto start = Clock::now();
        EXPECT_EQ(vek_send_line(1, "X"), c.expected);
        const auto waited = Clock::now() - start;
        // Either way the call ends within ten timeouts plus a second of slack.
        EXPECT_LT(waited, std::chrono::milliseconds(10 * kTimeoutMs) + 1s);
        if (c.expected == VEK_E_TIMEOUT) {
            EXPECT_GE(waited, std::chrono::milliseconds(10 * kTimeoutMs));
        }
    }
}

TEST_F(LinkTest, ControllerGoneForGoodGivesNonZeroUntilItReturns)
{
    auto controller = std::make_unique<CFakeController>();
    ASSERT_EQ(OpenTcp(*controller), VEK_OK);
    controller.reset();
    // Any failure status will do: the reply only has to start with "status ".
    EXPECT_NE(Query("ver").rfind("status ", 0), std::string::npos);
    // Reopening with nothing listening fails with VEK_E_CONNECT, and after that the link is not
    // open.
    EXPECT_EQ(vek_open(1), VEK_E_CONNECT);
    char reply[8];
    EXPECT_EQ(vek_get_response(1, "ver", reply, sizeof(reply)), VEK_E_NOT_OPEN);
}

TEST_F(LinkTest, GarbledReplyIsAProtocolError)
{
    CFakeController controller;
    ASSERT_EQ(OpenTcp(controller), VEK_OK);
    controller.SetHandler([](const Frame&) {
        // The reply of another op: the stream is out of step.
        return FakeResponse{{vek::wire::MakeReply(vek::wire::kOpIoRead, 0, "xx")}};
    });
    EXPECT_EQ(Query("ver"), "status " + std::to_string(VEK_E_PROTOCOL));
}

TEST_F(LinkTest, ControllerRefusalStatusIsPassedOn)
{
    CFakeController controller;
    ASSERT_EQ(OpenTcp(controller), VEK_OK);
    controller.SetHandler(
        [](const Frame& request) { return CFakeController::Reply(request, "", VEK_E_REFUSED); });
    EXPECT_EQ(vek_send_line(1, "X"), VEK_E_REFUSED);
    // A status unknown to the library, -77, is reported as VEK_E_REFUSED.
    controller.SetHandler([](const Frame& request) { return CFakeController::Reply(request, "", -77); });
    EXPECT_EQ(vek_send_line(1, "X"), VEK_E_REFUSED);
    controller.SetHandler([](const Frame& request) { return CFakeController::Reply(request); });
    EXPECT_EQ(vek_send_line(1, "X"), VEK_OK); // the connection stayed
    // Refusals did not cost the connection: one connection served all three calls.
    EXPECT_EQ(controller.Connections(), 1);
}

TEST_F(LinkTest, FourThreadsShareOneLink)
{
    CFakeController controller;
    ASSERT_EQ(OpenTcp(controller), VEK_OK);
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Four threads send 200 commands each, 800 in all, and every reply must echo its own
        // thread's command, so replies never cross between threads.
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < 200; ++i) {
                const std::string command = "#" + std::to_string(t) + "Q" + std::to_string(i);
                char reply[64] = {};
                if (vek_get_response(1, command.c_str(), reply, sizeof(reply)) != VEK_OK ||
                    std::string(reply) != "echo:" + command) {
                    ++wrong;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(controller.Requests().size(), 800u);
}

TEST_F(LinkTest, SlowLinkDoesNotHoldUpAnotherLink)
{
    CFakeController slow;
    slow.SetHandler([](const Frame&) { return FakeResponse{{}, FakeResponse::Action::kIgnore}; });
    CFakeController quick;
    ASSERT_EQ(OpenTcp(slow, 2), VEK_OK);
    ASSERT_EQ(OpenTcp(quick, 1), VEK_OK);
    std::thread waiting([] { EXPECT_EQ(Query("ver", 2), "status " + std::to_string(VEK_E_TIMEOUT)); });
    // Gives link 2's call time to start its long wait before link 1 is used.
    std::this_thread::sleep_for(50ms);
    const auto start = Clock::now();
    EXPECT_EQ(Query("ver", 1), "echo:ver");
    // Link 1 answers in under half a timeout while link 2 is still waiting, so the two links do
    // not wait on each other.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(kTimeoutMs / 2));
    waiting.join();
}

// A message callback that calls back into the library on the same link.
void CallBackIntoTheLink(const char*, int)
{
    char reply[8];
    RecordProgress(vek_get_response(1, "ver", reply, sizeof(reply)));
}

TEST_F(LinkTest, CallFromInsideACallbackIsRefusedNotDeadlocked)
{
    CFakeController controller;
    ASSERT_EQ(OpenTcp(controller), VEK_OK);
    // A message before the reply makes the download run its callback while the call still holds
    // the link.
    controller.SetHandler([](const Frame& request) {
        return FakeResponse{{vek::wire::MakeMessage("busy", 0), vek::wire::MakeReply(request.op)}};
    });
    const std::filesystem::path file = m_dir / "cfg";
    WriteWholeFile(file, "x");
    EXPECT_EQ(vek_file_download(1, file.c_str(), nullptr, CallBackIntoTheLink), VEK_OK);
    ASSERT_FALSE(Recorded().progress.empty());
    // The nested call on the same link is refused with VEK_E_ARG instead of blocking on the outer
    // call.
    EXPECT_EQ(Recorded().progress.front(), VEK_E_ARG);
}

TEST_F(LinkTest, IoWordsCarryWordGroupAndValue)
{
    std::map<std::uint8_t, std::uint32_t> words; // outlives the controller's thread
    CFakeController controller;
    controller.SetHandler([&words](const Frame& request) {
        // A request carries a u8 word index and a u32 group; a write adds a u32 value.
        std::string_view in = request.payload;
        std::uint8_t word = 0;
        std::uint32_t group = 0;
        std::uint32_t value = 0;
        vek::wire::TakeU8(in, word);
        vek::wire::TakeU32(in, group);
        if (group != 1) {
            return CFakeController::Reply(request, "", VEK_E_ARG);
        }
        if (request.op == vek::wire::kOpIoWrite) {
            vek::wire::TakeU32(in, value);
            words[word] = value;
            return CFakeController::Reply(request);
        }
        std::string payload;
        // A read returns the stored value plus 1000 times the word index, so each expected value
        // shows which word a call addressed; for example, gpout is word 1 and reads 0x5A + 1000.
        vek::wire::AppendU32(payload, words[word] + 1000u * word);
        return CFakeController::Reply(request, payload);
    });
    ASSERT_EQ(OpenTcp(controller), VEK_OK);
    unsigned int value = 0;
    EXPECT_EQ(vek_gpout_write(1, 1, 0x5A), VEK_OK);
    EXPECT_EQ(vek_l32exout_write(1, 1, 0xDEADBEEF), VEK_OK);
    EXPECT_EQ(vek_h24exout_write(1, 1, 0x123456), VEK_OK);
    struct Case
    {
        int (*read)(int, int, unsigned int*);
        unsigned int expected;
    };
    for (const Case& c : {Case{vek_gpin_read, 0}, Case{vek_gpout_read, 0x5A + 1000},
                          Case{vek_l32exin_read, 2000}, Case{vek_l32exout_read, 0xDEADBEEF + 3000},
                          Case{vek_h24exin_read, 4000}, Case{vek_h24exout_read, 0x123456 + 5000}}) {
        ASSERT_EQ(c.read(1, 1, &value), VEK_OK);
        EXPECT_EQ(value, c.expected);
    }
    // Group 2 is refused by the handler, and its VEK_E_ARG is passed on.
    EXPECT_EQ(vek_gpin_read(1, 2, &value), VEK_E_ARG); // refused by the controller
    EXPECT_EQ(vek_gpin_read(1, 1, nullptr), VEK_E_ARG);
}

TEST_F(LinkTest, BufferCncAndPwmCommands)
{
    CFakeController controller;
    controller.SetHandler([](const Frame& request) {
        // The count query gets "17"; a CPWM9 command gets the controller's "Unrecognized command:"
        // text, which the call reports as VEK_E_REFUSED.
        if (request.payload == "GMBUFCNT") {
            return CFakeController::Reply(request, "17");
        }
        if (request.payload.starts_with("CPWM9")) {
            return CFakeController::Reply(request, "Unrecognized command:" + request.payload);
        }
        return CFakeController::Reply(request);
    });
    ASSERT_EQ(OpenTcp(controller), VEK_OK);
    EXPECT_EQ(vek_cnc_start(1), VEK_OK);
    EXPECT_EQ(vek_cnc_send(1, "G01 X10 Y20 F1000"), VEK_OK);
    EXPECT_EQ(vek_cnc_end(1), VEK_OK);
    int count = -1;
    EXPECT_EQ(vek_buffer_getcmdcnt(1, &count), VEK_OK);
    EXPECT_EQ(count, 17);
    EXPECT_EQ(vek_do_cpwm(1, 2, 20000, 37.5), VEK_OK);
    EXPECT_EQ(vek_do_cpwm(1, 9, 1, 1), VEK_E_REFUSED);
    // A duty of 101 and a NaN frequency are refused before sending: neither appears in the
    // expected requests below.
    EXPECT_EQ(vek_do_cpwm(1, 2, 1, 101), VEK_E_ARG);
    EXPECT_EQ(vek_do_cpwm(1, 2, std::nan(""), 1), VEK_E_ARG);

    std::vector<std::pair<int, std::string>> sent;
    for (const Frame& frame : controller.Requests()) {
        sent.emplace_back(frame.op, frame.payload);
    }
    // The buffer calls are sent as plain commands except the CNC line, and CPWM values are written
    // with three decimals.
    const std::vector<std::pair<int, std::string>> expected = {
        {vek::wire::kOpCommand, "open gmbuf"},
        {vek::wire::kOpSendLine, "G01 X10 Y20 F1000"},
        {vek::wire::kOpCommand, "close gmbuf"},
        {vek::wire::kOpCommand, "GMBUFCNT"},
        {vek::wire::kOpCommand, "CPWM2=20000.000,37.500"},
        {vek::wire::kOpCommand, "CPWM9=1.000,1.000"},
    };
    EXPECT_EQ(sent, expected);
}

TEST_F(LinkTest, VersionTextIsCutToTheBuffer)
{
    char text[32] = {};
    // No link was opened in this test, yet the version call succeeds.
    ASSERT_EQ(vek_get_version(1, text, sizeof(text)), VEK_OK);
    EXPECT_GT(std::strlen(text), 0u);
    char tiny[2] = {'X', 'X'};
    // Size 1 leaves room only for the terminator, and the byte after it is untouched.
    ASSERT_EQ(vek_get_version(1, tiny, 1), VEK_OK);
    EXPECT_EQ(tiny[0], '\0');
    EXPECT_EQ(tiny[1], 'X');
    EXPECT_EQ(vek_get_version(1, text, 0), VEK_E_ARG);
}

} // namespace
} // namespace vektest
