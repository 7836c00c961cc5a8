// The vek-sim server over real sockets: frames in, frames out, several
// clients at once, malformed input, faults, and the speed the link needs.
#include "sim/SimServer.h"

#include "SimTestSupport.h"
#include "sim/ConnectionHandler.h"
#include "vek/vek.h"
#include "vek/wire/FrameStream.h"
#include "vek/wire/Payload.h"
#include "vek/wire/UniqueFd.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <termios.h>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using vek::wire::Frame;
using vek::wire::StreamStatus;

// Bounds every frame write and read made by these tests, so a hung server fails a test instead of
// blocking it.
constexpr auto kTimeout = 3000ms;

// Returns an empty descriptor when connect fails; callers see that through Client::IsConnected.
// TCP_NODELAY sends each small frame at once rather than holding it for coalescing, which would
// distort the round-trip timings below.
vek::wire::CUniqueFd ConnectTcp(int port)
{
    vek::wire::CUniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        return {};
    }
    int on = 1;
    ::setsockopt(fd.Get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

vek::wire::CUniqueFd ConnectUnix(const std::string& path)
{
    vek::wire::CUniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // snprintf truncates a path longer than sun_path instead of writing past it.
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    if (::connect(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        return {};
    }
    return fd;
}

// One client connection speaking frames.
class Client
{
public:
    // m_fd is declared before m_stream, so it is initialised first and the stream is built on the
    // moved-in descriptor.
    explicit Client(vek::wire::CUniqueFd fd) : m_fd(std::move(fd)), m_stream(m_fd.Get()) {}
    bool IsConnected() const { return m_fd.IsValid(); }

    // Sends a request and returns its reply; MESSAGE frames before it are collected.
    StreamStatus Exchange(std::uint8_t op, std::string payload, Frame& reply)
    {
        m_messages.clear();
        StreamStatus status = m_stream.Write(vek::wire::MakeRequest(op, std::move(payload)), kTimeout);
        while (status == StreamStatus::kOk) {
            status = m_stream.Read(reply, kTimeout);
            if (status != StreamStatus::kOk || reply.op != vek::wire::kOpMessage) {
                break;
            }
            m_messages.push_back(reply);
        }
        return status;
    }
    // Failures are recorded as expectations and the payload is still returned, so one bad exchange
    // does not stop the test.
    std::string Command(const std::string& command)
    {
        Frame reply;
        EXPECT_EQ(Exchange(vek::wire::kOpCommand, command, reply), StreamStatus::kOk) << command;
        EXPECT_EQ(reply.op, vek::wire::kOpCommand);
        EXPECT_TRUE(reply.IsReply());
        return reply.payload;
    }
    // Sends bytes without framing, letting a test put malformed or partial frames on the wire; a
    // single send must take them all.
    void WriteRaw(const std::string& bytes)
    {
        ASSERT_EQ(::send(m_fd.Get(), bytes.data(), bytes.size(), 0), ssize_t(bytes.size()));
    }
    vek::wire::CFrameStream& Stream() { return m_stream; }
    const std::vector<Frame>& Messages() const { return m_messages; }

private:
    vek::wire::CUniqueFd m_fd;
    vek::wire::CFrameStream m_stream;
    std::vector<Frame> m_messages;
};

class SimServerTest : public testing::Test
{
protected:
    // The port is forced to 0 whatever the caller set, so each server gets a free port. Run starts
    // on its own thread only after Start has succeeded.
    void StartServer(sim::CServerOptions options = {})
    {
        options.port = 0;
        m_server = std::make_unique<sim::CSimServer>(*m_controller, options);
        std::string error;
        ASSERT_TRUE(m_server->Start(error)) << error;
        m_thread = std::thread([this] { m_server->Run(); });
    }
    void TearDown() override { StopServer(); }
    // The server is stopped before its thread is joined and only freed after that, since Run uses
    // it until it returns. Calling this twice is harmless, which TearDown relies on after tests
    // that stop the server themselves.
    void StopServer()
    {
        if (m_server) {
            m_server->Stop();
        }
        if (m_thread.joinable()) {
            m_thread.join();
        }
        m_server.reset();
    }
    std::unique_ptr<Client> Connect() { return std::make_unique<Client>(ConnectTcp(m_server->Port())); }

    // One controller per test, handed to the server by reference, so tests can inspect or drive
    // its state directly.
    std::unique_ptr<sim::CSimController> m_controller = simtest::MakeController();
    std::unique_ptr<sim::CSimServer> m_server;
    std::thread m_thread;
};

TEST_F(SimServerTest, HelloAndCommands)
{
    StartServer();
    auto client = Connect();
    Frame reply;
    ASSERT_EQ(client->Exchange(vek::wire::kOpHello, "test", reply), StreamStatus::kOk);
    EXPECT_EQ(reply.op, vek::wire::kOpHello);
    EXPECT_NE(reply.payload.find("VEK:20240315"), std::string::npos);
    EXPECT_EQ(client->Command("I316=7"), "");
    EXPECT_EQ(client->Command("I316"), "7");
    EXPECT_EQ(client->Command("nonsense"), "Unrecognized command:nonsense");

    ASSERT_EQ(client->Exchange(vek::wire::kOpSendLine, "P5=2", reply), StreamStatus::kOk);
    EXPECT_EQ(reply.status, VEK_OK);
    EXPECT_EQ(client->Command("P5"), "2");
}

TEST_F(SimServerTest, MalformedFrameClosesOnlyThatConnection)
{
    StartServer();
    auto good = Connect();
    EXPECT_EQ(good->Command("I1=1"), "");

    struct Bad
    {
        const char* name;
        std::string bytes;
    };
    // The length field after the eight header bytes is one past kMaxPayload.
    std::string tooLong("VK\x02\x00\x00\x00\x00\x00", 8);
    vek::wire::AppendU32(tooLong, vek::wire::kMaxPayload + 1);
    std::string badFlags = vek::wire::EncodeFrame(vek::wire::MakeRequest(vek::wire::kOpCommand, "ver"));
    // Overwrites one header byte of an otherwise valid frame with the flag value this case sends.
    badFlags[3] = '\x40';
    const Bad cases[] = {
        {"bad magic", "GET / HTTP/1.0\r\n\r\n"},
        {"length beyond the limit", tooLong},
        {"unknown flag bits", badFlags},
    };
    for (const auto& bad : cases) {
        auto client = Connect();
        client->WriteRaw(bad.bytes);
        Frame frame;
        StreamStatus status = client->Stream().Read(frame, kTimeout);
        // A reset may show up as an I/O error rather than an orderly close, so both count.
        EXPECT_TRUE(status == StreamStatus::kClosed || status == StreamStatus::kIoError) << bad.name;
        // After each bad client, the connection opened earlier must still be served.
        EXPECT_EQ(good->Command("I1"), "1") << bad.name;
    }
    // Half a frame and then the client goes: nothing else is affected.
    {
        // The client goes out of scope at the end of this block, closing its socket in the middle
        // of a frame.
        auto client = Connect();
        client->WriteRaw(std::string("VK\x02\x00", 4));
    }
    EXPECT_EQ(good->Command("ver"), "VEK:20240315 VEK-SIM");
}

TEST_F(SimServerTest, UnknownOpsAndBadPayloadsAnswerWithAStatus)
{
    StartServer();
    auto client = Connect();
    Frame reply;
    // An op the server does not know is still answered, with the op echoed and VEK_E_PROTOCOL as
    // the status.
    ASSERT_EQ(client->Exchange(0x55, "x", reply), StreamStatus::kOk);
    EXPECT_EQ(reply.op, 0x55);
    EXPECT_EQ(reply.status, VEK_E_PROTOCOL);
    // One byte is shorter than the selector-and-index payload that IoRead takes below.
    ASSERT_EQ(client->Exchange(vek::wire::kOpIoRead, "\x01", reply), StreamStatus::kOk);
    EXPECT_EQ(reply.status, VEK_E_PROTOCOL);
    // Twelve bytes match the chunk request layout of a u64 offset and a u32 length used in the
    // upload test.
    ASSERT_EQ(client->Exchange(vek::wire::kOpFileUploadChunk, std::string(12, '\0'), reply),
              StreamStatus::kOk);
    EXPECT_EQ(reply.status, VEK_E_PROTOCOL); // no upload begun
    ASSERT_EQ(client->Exchange(vek::wire::kOpFileDownloadEnd, "", reply), StreamStatus::kOk);
    EXPECT_EQ(reply.status, VEK_E_PROTOCOL);
    // Unlike malformed frames, these protocol errors leave the connection open.
    EXPECT_EQ(client->Command("#N"), "8,VEK-SIM"); // still connected
}

TEST_F(SimServerTest, FileUploadInChunks)
{
    StartServer();
    auto client = Connect();
    client->Command("open prog 1");
    // Twenty thousand program lines make the config upload larger than one chunk, which the
    // assertion below checks.
    for (int i = 0; i < 20000; ++i) {
        client->Command("G01X" + std::to_string(i) + "Y1.2345");
    }
    client->Command("close");
    std::string expected;
    ASSERT_EQ(m_controller->UploadFile(VEK_UPLOAD_CONFIG, expected), VEK_OK);
    ASSERT_GT(expected.size(), vek::wire::kChunk);

    Frame reply;
    std::string kind;
    vek::wire::AppendU32(kind, VEK_UPLOAD_CONFIG);
    ASSERT_EQ(client->Exchange(vek::wire::kOpFileUploadBegin, kind, reply), StreamStatus::kOk);
    std::string_view sizeBytes(reply.payload);
    std::uint64_t size = 0;
    ASSERT_TRUE(vek::wire::TakeU64(sizeBytes, size));
    EXPECT_EQ(size, expected.size());
    std::string received;
    // Each request asks for 0xFFFFFFFF bytes from the current offset; the server caps every reply
    // at kChunk, so the file arrives over several rounds. An empty reply would loop forever, hence
    // the assertion.
    while (received.size() < size) {
        std::string request;
        vek::wire::AppendU64(request, received.size());
        vek::wire::AppendU32(request, 0xFFFFFFFFu);
        ASSERT_EQ(client->Exchange(vek::wire::kOpFileUploadChunk, request, reply), StreamStatus::kOk);
        ASSERT_EQ(reply.status, VEK_OK);
        ASSERT_FALSE(reply.payload.empty());
        ASSERT_LE(reply.payload.size(), vek::wire::kChunk);
        received += reply.payload;
    }
    EXPECT_EQ(received, expected);

    // erase(0) empties the buffer so it holds only the new kind.
    vek::wire::AppendU32(kind.erase(0), VEK_UPLOAD_CORE_DUMP);
    ASSERT_EQ(client->Exchange(vek::wire::kOpFileUploadBegin, kind, reply), StreamStatus::kOk);
    EXPECT_EQ(reply.status, VEK_E_REFUSED);
}

TEST_F(SimServerTest, FileDownloadReportsWithMessagesBeforeTheReply)
{
    StartServer();
    auto client = Connect();
    const std::string file = "I316=9\nbogus\n";
    Frame reply;
    std::string begin;
    // The begin payload is the u64 size followed by the file name.
    vek::wire::AppendU64(begin, file.size());
    begin += "user.cfg";
    ASSERT_EQ(client->Exchange(vek::wire::kOpFileDownloadBegin, begin, reply), StreamStatus::kOk);
    ASSERT_EQ(reply.status, VEK_OK);
    // Five bytes split the file inside its first line, "I316=" then "9\nbogus\n", so a chunk need
    // not end on a line.
    ASSERT_EQ(client->Exchange(vek::wire::kOpFileDownloadChunk, file.substr(0, 5), reply), StreamStatus::kOk);
    ASSERT_EQ(client->Exchange(vek::wire::kOpFileDownloadChunk, file.substr(5), reply), StreamStatus::kOk);
    ASSERT_EQ(client->Exchange(vek::wire::kOpFileDownloadEnd, "", reply), StreamStatus::kOk);
    EXPECT_EQ(reply.op, vek::wire::kOpFileDownloadEnd);
    // The refused line makes the whole download end refused, yet the valid line before it is still
    // applied, as the I316 check shows.
    EXPECT_EQ(reply.status, VEK_E_REFUSED);
    ASSERT_FALSE(client->Messages().empty());
    EXPECT_EQ(client->Messages().front().status, 1); // a warning for the refused line
    EXPECT_NE(client->Messages().front().payload.find("bogus"), std::string::npos);
    EXPECT_EQ(client->Command("I316"), "9");

    // More bytes than announced ends the transfer.
    vek::wire::AppendU64(begin.erase(0), 3);
    begin += "x.cfg";
    client->Exchange(vek::wire::kOpFileDownloadBegin, begin, reply);
    ASSERT_EQ(client->Exchange(vek::wire::kOpFileDownloadChunk, "I1=5\n", reply), StreamStatus::kOk);
    EXPECT_EQ(reply.status, VEK_E_PROTOCOL);
    // A size beyond the limit is refused at once.
    vek::wire::AppendU64(begin.erase(0), sim::CConnectionHandler::kMaxDownloadFile + 1);
    begin += "big.bin";
    ASSERT_EQ(client->Exchange(vek::wire::kOpFileDownloadBegin, begin, reply), StreamStatus::kOk);
    EXPECT_EQ(reply.status, VEK_E_TOOBIG);
}

TEST_F(SimServerTest, DataAndIoOperations)
{
    StartServer();
    auto client = Connect();
    Frame reply;
    std::string program = "open prog 5\r\nG01X1\r\nclose";
    // The block carries the program text followed by as many zero bytes again.
    program += std::string(program.size(), '\0');
    std::string size;
    vek::wire::AppendU64(size, program.size());
    // A data block's begin payload is only the u64 size, with no name; its bytes still travel in
    // FileDownloadChunk frames.
    ASSERT_EQ(client->Exchange(vek::wire::kOpDataDownloadBegin, size, reply), StreamStatus::kOk);
    EXPECT_EQ(reply.status, VEK_OK);
    ASSERT_EQ(client->Exchange(vek::wire::kOpFileDownloadChunk, program, reply), StreamStatus::kOk);
    EXPECT_EQ(reply.status, VEK_OK);
    // A data block does not end as a file, nor a file as a data block.
    ASSERT_EQ(client->Exchange(vek::wire::kOpFileDownloadEnd, "", reply), StreamStatus::kOk);
    EXPECT_EQ(reply.status, VEK_E_PROTOCOL);
    // The mismatched end discarded the block, so program 5 was not stored.
    EXPECT_FALSE(m_controller->State().buffers.HasProgram(5));
    ASSERT_EQ(client->Exchange(vek::wire::kOpDataDownloadBegin, size, reply), StreamStatus::kOk);
    ASSERT_EQ(client->Exchange(vek::wire::kOpFileDownloadChunk, program, reply), StreamStatus::kOk);
    ASSERT_EQ(client->Exchange(vek::wire::kOpDataDownloadEnd, "", reply), StreamStatus::kOk);
    EXPECT_EQ(reply.status, VEK_OK);
    EXPECT_TRUE(m_controller->State().buffers.HasProgram(5));
    // The same size bytes followed by a name make a file begin.
    std::string file = size + "prog.txt";
    ASSERT_EQ(client->Exchange(vek::wire::kOpFileDownloadBegin, file, reply), StreamStatus::kOk);
    ASSERT_EQ(client->Exchange(vek::wire::kOpFileDownloadChunk, program, reply), StreamStatus::kOk);
    ASSERT_EQ(client->Exchange(vek::wire::kOpDataDownloadEnd, "", reply), StreamStatus::kOk);
    EXPECT_EQ(reply.status, VEK_E_PROTOCOL);

    // Gathered data: its size first, then the bytes in chunks.
    EXPECT_EQ(client->Command("gatgat"), "OK");
    // One motion step gathers a sample, so the gather upload has data to return.
    m_controller->Motion().Step();
    std::string kind;
    vek::wire::AppendU32(kind, VEK_DATA_GATHER);
    ASSERT_EQ(client->Exchange(vek::wire::kOpDataUploadBegin, kind, reply), StreamStatus::kOk);
    EXPECT_EQ(reply.status, VEK_OK);
    std::string_view announced = reply.payload;
    std::uint64_t total = 0;
    ASSERT_TRUE(vek::wire::TakeU64(announced, total));
    std::string chunk;
    vek::wire::AppendU64(chunk, 0);
    // One request for kChunk bytes from offset 0 returns everything, so the gathered data fits in
    // a single chunk.
    vek::wire::AppendU32(chunk, vek::wire::kChunk);
    ASSERT_EQ(client->Exchange(vek::wire::kOpFileUploadChunk, chunk, reply), StreamStatus::kOk);
    EXPECT_EQ(reply.payload.size(), total);
    // rfind at position 0 checks only that the payload starts with this text.
    EXPECT_EQ(reply.payload.rfind("A=1000,B=1000\nX=", 0), 0u) << reply.payload;
    // A data kind the server does not accept for upload.
    vek::wire::AppendU32(kind.erase(0), 3);
    ASSERT_EQ(client->Exchange(vek::wire::kOpDataUploadBegin, kind, reply), StreamStatus::kOk);
    EXPECT_EQ(reply.status, VEK_E_REFUSED);

    std::string write;
    // The IoWrite payload is a u8 selector, a u32 index and a u32 value.
    vek::wire::AppendU8(write, vek::wire::kIoExtOutHigh24);
    vek::wire::AppendU32(write, 1);
    vek::wire::AppendU32(write, 0xFFFFFFFFu);
    ASSERT_EQ(client->Exchange(vek::wire::kOpIoWrite, write, reply), StreamStatus::kOk);
    EXPECT_EQ(reply.status, VEK_OK);
    std::string read;
    vek::wire::AppendU8(read, vek::wire::kIoExtOutHigh24);
    vek::wire::AppendU32(read, 1);
    ASSERT_EQ(client->Exchange(vek::wire::kOpIoRead, read, reply), StreamStatus::kOk);
    std::string_view value(reply.payload);
    std::uint32_t word = 0;
    ASSERT_TRUE(vek::wire::TakeU32(value, word));
    // All ones were written yet only the low 24 bits come back for this selector.
    EXPECT_EQ(word, 0x00FFFFFFu);
}

TEST_F(SimServerTest, ClientsAtOnceEachGetTheirOwnReplies)
{
    StartServer();
    // Each thread uses its own P variable, P100 to P105, so a reply meant for another client would
    // show up as a wrong value; the atomic counter gathers mismatches across threads.
    constexpr int kClients = 6;
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int c = 0; c < kClients; ++c) {
        threads.emplace_back([&, c] {
            Client client(ConnectTcp(m_server->Port()));
            for (int i = 0; i < 300; ++i) {
                std::string name = "P" + std::to_string(100 + c);
                client.Command(name + "=" + std::to_string(i));
                if (client.Command(name) != std::to_string(i)) {
                    ++wrong;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong.load(), 0);
}

// Sanitizers slow every step several times over; speed is measured without them.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// Clang reports its sanitizers through __has_feature rather than the GCC macros checked above.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

TEST_F(SimServerTest, RoundTripAndStreamingSpeed)
{
    if (kSanitized) {
        GTEST_SKIP() << "speed is not measured under a sanitizer";
    }
    StartServer();
    auto client = Connect();
    constexpr int kRounds = 2000;
    std::vector<double> micros;
    micros.reserve(kRounds);
    for (int i = 0; i < kRounds; ++i) {
        auto start = std::chrono::steady_clock::now();
        client->Command("#1P");
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    // nth_element puts the median in place without a full sort: with 2000 rounds it is the element
    // at index 1000.
    std::nth_element(micros.begin(), micros.begin() + kRounds / 2, micros.end());
    // Sanity bounds that hold on a loaded CI machine; the figures themselves
    // (under 1 ms, over 10,000 lines/s) are measured by bench/vek_link_bench.
    EXPECT_LT(micros[kRounds / 2], 5000.0) << "median COMMAND round trip in microseconds";

    // Lines sent after this go into that buffer, so GMBUFCNT must end up equal to kLines.
    client->Command("open gmbuf");
    constexpr int kLines = 20000;
    auto start = std::chrono::steady_clock::now();
    Frame reply;
    for (int i = 0; i < kLines; ++i) {
        ASSERT_EQ(client->Exchange(vek::wire::kOpSendLine, "G01X" + std::to_string(i) + "Y10", reply),
                  StreamStatus::kOk);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The rate is lines over elapsed seconds, e.g. 20000 lines in 4 s is 5000 lines per second.
    EXPECT_GT(kLines / seconds, 2000.0) << "SEND_LINE lines per second";
    EXPECT_EQ(client->Command("GMBUFCNT"), std::to_string(kLines));
}

TEST_F(SimServerTest, DropAfterClosesTheConnectionAtTheNextCommand)
{
    sim::CServerOptions options;
    // With a limit of 2, two commands are answered and the third finds the connection closed.
    options.faults.dropAfter = 2;
    StartServer(options);
    auto client = Connect();
    EXPECT_EQ(client->Command("I1=1"), "");
    EXPECT_EQ(client->Command("I1"), "1");
    Frame reply;
    StreamStatus status = client->Exchange(vek::wire::kOpCommand, "I1", reply);
    EXPECT_TRUE(status == StreamStatus::kClosed || status == StreamStatus::kIoError);
    // A new connection counts afresh.
    EXPECT_EQ(Connect()->Command("I1"), "1");
}

TEST_F(SimServerTest, GarbledAndDelayedReplies)
{
    sim::CServerOptions options;
    // Header garbling makes the client's reader report a protocol error; the 50 ms delay is
    // checked as a lower bound on the round trip.
    options.faults.garble = sim::GarbleMode::Header;
    options.faults.delayMs = 50;
    StartServer(options);
    auto client = Connect();
    Frame reply;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(client->Exchange(vek::wire::kOpCommand, "ver", reply), StreamStatus::kProtocol);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms);
    // HELLO is answered at once and untouched.
    auto other = Connect();
    start = std::chrono::steady_clock::now();
    // HELLO takes neither the delay nor the garbling, so it answers in under 50 ms.
    ASSERT_EQ(other->Exchange(vek::wire::kOpHello, "t", reply), StreamStatus::kOk);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 50ms);
}

TEST_F(SimServerTest, GarbledPayloadKeepsTheFrameValid)
{
    sim::CServerOptions options;
    options.faults.garble = sim::GarbleMode::Payload;
    StartServer(options);
    auto client = Connect();
    const std::string text = "VEK:20240315 VEK-SIM";
    int differing = 0;
    for (int i = 0; i < 5; ++i) {
        std::string reply = client->Command("ver");
        EXPECT_EQ(reply.size(), text.size());
        // A bool adds 0 or 1; payload garbling keeps the length, so each frame still parses, and
        // at least one of the five replies must differ.
        differing += reply != text;
    }
    EXPECT_GT(differing, 0);
}

TEST_F(SimServerTest, RefusedUploadKindsAndDownloadsOnRequest)
{
    sim::CServerOptions options;
    options.faults.refusedUploads = {VEK_UPLOAD_DEBUG_LOG};
    options.faults.refuseDownloads = true;
    StartServer(options);
    auto client = Connect();
    Frame reply;
    // Only the listed kind is refused; other kinds still begin normally.
    for (std::uint32_t kind : {VEK_UPLOAD_DEBUG_LOG, VEK_UPLOAD_LAST_COMMANDS}) {
        std::string request;
        vek::wire::AppendU32(request, kind);
        ASSERT_EQ(client->Exchange(vek::wire::kOpFileUploadBegin, request, reply), StreamStatus::kOk);
        EXPECT_EQ(reply.status, kind == VEK_UPLOAD_DEBUG_LOG ? VEK_E_REFUSED : VEK_OK) << kind;
    }

    // The download runs to its end, then is refused with an error message
    // and changes nothing.
    const std::string file = "I316=9\n";
    std::string begin;
    vek::wire::AppendU64(begin, file.size());
    begin += "user.cfg";
    ASSERT_EQ(client->Exchange(vek::wire::kOpFileDownloadBegin, begin, reply), StreamStatus::kOk);
    ASSERT_EQ(reply.status, VEK_OK);
    ASSERT_EQ(client->Exchange(vek::wire::kOpFileDownloadChunk, file, reply), StreamStatus::kOk);
    ASSERT_EQ(reply.status, VEK_OK);
    ASSERT_EQ(client->Exchange(vek::wire::kOpFileDownloadEnd, "", reply), StreamStatus::kOk);
    EXPECT_EQ(reply.status, VEK_E_REFUSED);
    ASSERT_EQ(client->Messages().size(), 1u);
    EXPECT_EQ(client->Messages()[0].status, 2);
    EXPECT_EQ(client->Messages()[0].payload, "download of user.cfg refused on request");
    // The refused download left I316 at its starting value of 0.
    EXPECT_EQ(client->Command("I316"), "0");
}

TEST_F(SimServerTest, LocalSocketAndPseudoTerminalServeFrames)
{
    simtest::TempFolder folder;
    sim::CServerOptions options;
    // The Unix socket and the pseudo-terminal are served by the same server alongside TCP.
    options.localPath = folder.Path() + "/pcie.sock";
    options.pty = true;
    StartServer(options);

    Client local(ConnectUnix(options.localPath));
    ASSERT_TRUE(local.IsConnected());
    EXPECT_EQ(local.Command("#N"), "8,VEK-SIM");

    ASSERT_FALSE(m_server->PtyPath().empty());
    vek::wire::CUniqueFd terminal(::open(m_server->PtyPath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
    ASSERT_TRUE(terminal.IsValid());
    termios settings{};
    ASSERT_EQ(::tcgetattr(terminal.Get(), &settings), 0);
    ::cfmakeraw(&settings);
    ASSERT_EQ(::tcsetattr(terminal.Get(), TCSANOW, &settings), 0);
    vek::wire::CFrameStream serial(terminal.Get());
    auto command = [&serial](const std::string& text) {
        vek::wire::Frame reply;
        EXPECT_EQ(serial.Write(vek::wire::MakeRequest(vek::wire::kOpCommand, text), kTimeout),
                  StreamStatus::kOk);
        EXPECT_EQ(serial.Read(reply, kTimeout), StreamStatus::kOk) << text;
        return reply.payload;
    };
    EXPECT_EQ(command("I5=3"), "");
    // Line noise (a whole bad header): the server drops it and answers the next frame.
    const std::string noise = "noise on the line";
    ASSERT_EQ(::write(terminal.Get(), noise.data(), noise.size()), static_cast<ssize_t>(noise.size()));
    // The pause lets the server read and discard the noise before the next frame is sent.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(command("I5"), "3");
    // A client that died in the middle of a frame: its bytes go stale and are dropped.
    ASSERT_EQ(::write(terminal.Get(), "VK\x02", 3), 3);
    // The long wait gives the server time to drop the three partial bytes before a whole frame
    // follows them.
    std::this_thread::sleep_for(2500ms);
    EXPECT_EQ(command("I5"), "3");
}

TEST_F(SimServerTest, StopEndsRunWithClientsConnected)
{
    StartServer();
    auto idle = Connect();
    EXPECT_EQ(idle->Command("ver").substr(0, 4), "VEK:");
    // Stop must end Run within 2 s even with a client connected, and that client must then see its
    // connection closed.
    auto start = std::chrono::steady_clock::now();
    m_server->Stop();
    m_thread.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2000ms);
    Frame frame;
    StreamStatus status = idle->Stream().Read(frame, kTimeout);
    EXPECT_TRUE(status == StreamStatus::kClosed || status == StreamStatus::kIoError);
}

sim::CServerOptions WithLimits(std::int64_t idleMs, std::int64_t frameMs)
{
    sim::CServerOptions options;
    options.limits.idleMs = idleMs;
    options.limits.frameMs = frameMs;
    return options;
}

// Waits for the server to end the connection; the time it took, or nothing
// when it stays open (replies to what the client sent are skipped).
std::optional<std::chrono::milliseconds> TimeUntilClosed(Client& client, std::chrono::milliseconds wait)
{
    auto start = std::chrono::steady_clock::now();
    Frame frame;
    StreamStatus status = StreamStatus::kOk;
    while (status == StreamStatus::kOk) {
        status = client.Stream().Read(frame, wait);
    }
    if (status != StreamStatus::kClosed && status != StreamStatus::kIoError) {
        return std::nullopt;
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

TEST_F(SimServerTest, IdleAndStalledConnectionsAreClosed)
{
    std::string downloadBegin;
    // 64u << 20 is 67108864 bytes, the 64 MiB the case name gives.
    vek::wire::AppendU64(downloadBegin, 64u << 20);
    downloadBegin += "big.bin";
    // A header whose length field equals kMaxPayload; one case sends it alone, the other adds 1000
    // payload bytes.
    std::string announcesMaximum("VK\x04\x00\x00\x00\x00\x00", 8);
    vek::wire::AppendU32(announcesMaximum, vek::wire::kMaxPayload);
    std::string halfFrame = announcesMaximum + std::string(1000, 'x');
    struct Case
    {
        const char* name;
        std::int64_t idleMs;
        std::int64_t frameMs;
        std::string bytes;
    };
    // Silent cases get a short idle limit and a long frame limit, partial frames the reverse, so
    // each case shows which limit closed the connection; a begun download does not keep an idle
    // link open.
    const Case cases[] = {
        {"silent from the start", 500, 60000, ""},
        {"silent with a 64 MiB download begun", 500, 60000,
         vek::wire::EncodeFrame(vek::wire::MakeRequest(vek::wire::kOpFileDownloadBegin, downloadBegin))},
        {"a header announcing 1 MiB and nothing more", 60000, 500, announcesMaximum},
        {"a frame stopped half way", 60000, 500, halfFrame},
    };
    for (const auto& c : cases) {
        // The server is restarted for each case with that case's limits; on the first pass this
        // also replaces the one the fixture might hold.
        StopServer();
        StartServer(WithLimits(c.idleMs, c.frameMs));
        auto client = Connect();
        if (!c.bytes.empty()) {
            client->WriteRaw(c.bytes);
        }
        auto closedAfter = TimeUntilClosed(*client, 5000ms);
        ASSERT_TRUE(closedAfter.has_value()) << c.name;
        EXPECT_GE(closedAfter->count(), 400) << c.name;
        EXPECT_LT(closedAfter->count(), 3000) << c.name;
        // Others are served as before.
        EXPECT_EQ(Connect()->Command("ver"), "VEK:20240315 VEK-SIM") << c.name;
    }
}

TEST_F(SimServerTest, PollingLinksAndSlowFramesAreKept)
{
    // The dribbled frame takes far longer than the 300 ms frame limit in total, so this passes
    // only if the limit runs from the last byte received.
    StartServer(WithLimits(400, 300));
    // A frame that keeps coming, a byte every 100 ms, is not a stalled one.
    auto slow = Connect();
    std::atomic<bool> slowDone{false};
    std::thread dribble([&slow, &slowDone] {
        std::string frame = vek::wire::EncodeFrame(vek::wire::MakeRequest(vek::wire::kOpCommand, "ver"));
        for (char byte : frame) {
            slow->WriteRaw(std::string(1, byte));
            std::this_thread::sleep_for(100ms);
        }
        slowDone = true;
    });
    // Meanwhile a link polling every 60 ms outlives the idle limit many times over.
    auto poller = Connect();
    auto start = std::chrono::steady_clock::now();
    // Polling goes on until the dribble is done and at least 1.5 s have passed, several times the
    // 400 ms idle limit.
    while (!slowDone || std::chrono::steady_clock::now() - start < 1500ms) {
        EXPECT_EQ(poller->Command("PR"), "1,A,0");
        std::this_thread::sleep_for(60ms);
    }
    dribble.join();
    Frame reply;
    ASSERT_EQ(slow->Stream().Read(reply, kTimeout), StreamStatus::kOk);
    EXPECT_EQ(reply.payload, "VEK:20240315 VEK-SIM");
}

TEST_F(SimServerTest, IdleConnectionsMakeWayForNewClients)
{
    StartServer(WithLimits(500, 500));
    std::vector<std::unique_ptr<Client>> idle;
    // Every connection slot is filled; a newcomer may still complete the TCP connect, so only an
    // answered HELLO counts as served. Retries run every 100 ms for up to 5 s, long enough for the
    // 500 ms idle limit to free slots.
    for (std::size_t i = 0; i < sim::CSimServer::kMaxConnections; ++i) {
        idle.push_back(Connect());
        ASSERT_TRUE(idle.back()->IsConnected());
    }
    std::this_thread::sleep_for(100ms);
    // The server is full until the idle ones are closed; then a newcomer is served.
    bool served = false;
    auto start = std::chrono::steady_clock::now();
    while (!served && std::chrono::steady_clock::now() - start < 5000ms) {
        Client client(ConnectTcp(m_server->Port()));
        Frame reply;
        served = client.IsConnected() &&
                 client.Exchange(vek::wire::kOpHello, "newcomer", reply) == StreamStatus::kOk;
        if (!served) {
            std::this_thread::sleep_for(100ms);
        }
    }
    EXPECT_TRUE(served);
    // Every idle client must have been closed, not just enough of them to admit the newcomer.
    for (auto& client : idle) {
        EXPECT_TRUE(TimeUntilClosed(*client, 3000ms).has_value());
    }
}

TEST(ServerOptionsTest, ConnectionLimitsFromTheCommandLine)
{
    sim::CServerOptions options;
    std::string error;
    // These are the defaults before parsing; the parser takes both "--name value" and
    // "--name=value".
    EXPECT_EQ(options.limits.idleMs, 300000);
    EXPECT_EQ(options.limits.frameMs, 10000);
    ASSERT_TRUE(
        sim::ParseServerOptions({"--idle-timeout-ms", "250", "--frame-timeout-ms=150"}, options, error))
        << error;
    EXPECT_EQ(options.limits.idleMs, 250);
    EXPECT_EQ(options.limits.frameMs, 150);
    // The rejected values are below the accepted range, one past a day in milliseconds, and not a
    // number.
    for (const char* bad : {"99", "86400001", "soon"}) {
        sim::CServerOptions rejected;
        EXPECT_FALSE(sim::ParseServerOptions({"--idle-timeout-ms", bad}, rejected, error)) << bad;
        EXPECT_FALSE(sim::ParseServerOptions({"--frame-timeout-ms", bad}, rejected, error)) << bad;
    }
    EXPECT_NE(sim::ServerUsage().find("--idle-timeout-ms"), std::string::npos);
    EXPECT_NE(sim::ServerUsage().find("--frame-timeout-ms"), std::string::npos);
}

} // namespace
