/*
 * Exercises CFrameStream over connected Unix stream sockets and one pipe. Each test builds a
 * SocketPair, wraps one end in a stream and drives the other end with raw ::write or by closing
 * it, then checks the StreamStatus that Write, Read, ReadUntil or DiscardPending returns. The
 * cases cover partial writes of frames around kMaxPayload, deadlines on a silent or full peer, a
 * peer closing between or inside a frame, bad magic, writes to a closed reader, a deadline
 * stretched once a header announces its length, and dropping stale buffered and socket bytes.
 */
#include "vek/wire/FrameStream.h"

#include "vek/wire/UniqueFd.h"

#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vek::wire {
namespace {

using namespace std::chrono_literals;

// Holds both ends of an AF_UNIX stream socket pair in CUniqueFd holders, so each end is closed
// when the pair leaves scope or when a test calls Reset on it early.
struct SocketPair
{
    SocketPair()
    {
        int fds[2];
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        a.Reset(fds[0]);
        b.Reset(fds[1]);
    }
    CUniqueFd a;
    CUniqueFd b;
};

TEST(FrameStreamTest, LargeFramesCrossBothWays)
{
    SocketPair pair;
    // A small send buffer: the large frames leave in many partial writes,
    // which must neither drop nor repeat a byte of header or payload.
    const int small = 4096;
    ::setsockopt(pair.a.Get(), SOL_SOCKET, SO_SNDBUF, &small, sizeof(small));
    // The pattern is kMaxPayload + 100 bytes long: its first kMaxPayload bytes are the largest
    // legal payload, the bytes from offset 100 on are another full-size payload, and the whole
    // string is 100 bytes over the limit.
    std::string pattern(kMaxPayload + 100, '\0');
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // i * 131 / 7 cut to a char gives bytes with no short period, so a dropped or doubled
        // chunk shows as a mismatch; for example, i = 7 gives 131.
        pattern[i] = static_cast<char>(i * 131 / 7);
    }
    const Frame big = MakeReply(kOpDataUploadBegin, 0, pattern.substr(0, kMaxPayload));
    const std::string_view part = std::string_view(pattern).substr(100);
    // The writer needs its own thread: with a 4096-byte send buffer its writes block until the
    // reader below drains the socket.
    std::thread writer([&] {
        CFrameStream out(pair.a.Get());
        EXPECT_EQ(out.Write(MakeMessage("hi", 2), 2s), StreamStatus::kOk);
        EXPECT_EQ(out.Write(big, 2s), StreamStatus::kOk);
        // This overload takes op, flags, status and payload directly rather than a built Frame.
        EXPECT_EQ(out.Write(kOpFileUploadChunk, kFlagReply, 3, part, 2s), StreamStatus::kOk);
        // The whole pattern is 100 bytes over kMaxPayload, so Write refuses it with kProtocol; the
        // reader reads only the three frames before it.
        EXPECT_EQ(out.Write(kOpFileUploadChunk, kFlagReply, 0, pattern, 2s), StreamStatus::kProtocol);
    });
    CFrameStream in(pair.b.Get());
    Frame frame;
    ASSERT_EQ(in.Read(frame, 2s), StreamStatus::kOk);
    EXPECT_EQ(frame.op, kOpMessage);
    EXPECT_EQ(frame.status, 2);
    ASSERT_EQ(in.Read(frame, 2s), StreamStatus::kOk);
    // EXPECT_TRUE on == keeps a failure from printing both megabyte-sized payloads.
    EXPECT_TRUE(frame.payload == big.payload);
    ASSERT_EQ(in.Read(frame, 2s), StreamStatus::kOk);
    EXPECT_EQ(frame.op, kOpFileUploadChunk);
    EXPECT_EQ(frame.status, 3);
    EXPECT_TRUE(frame.payload == part);
    writer.join();
}

TEST(FrameStreamTest, SilentPeerTimesOutInTime)
{
    SocketPair pair;
    CFrameStream in(pair.b.Get());
    Frame frame;
    const auto start = std::chrono::steady_clock::now();
    // The lower bound proves the read does not give up early; the upper bound leaves scheduling
    // slack.
    EXPECT_EQ(in.Read(frame, 100ms), StreamStatus::kTimeout);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, 100ms);
    EXPECT_LT(waited, 1s);
}

TEST(FrameStreamTest, PeerClosingBetweenAndInsideFrames)
{
    {
        SocketPair pair;
        // Closing the peer before any byte arrives is end of stream between frames, reported as
        // kClosed.
        pair.a.Reset();
        CFrameStream in(pair.b.Get());
        Frame frame;
        EXPECT_EQ(in.Read(frame, 1s), StreamStatus::kClosed);
    }
    {
        SocketPair pair;
        const std::string bytes = EncodeFrame(MakeReply(kOpCommand, 0, "cut short"));
        // All but the last three bytes of a frame arrive before the close, so the stream ends
        // inside a frame, which is kIoError rather than kClosed.
        ASSERT_EQ(::write(pair.a.Get(), bytes.data(), bytes.size() - 3), static_cast<long>(bytes.size() - 3));
        pair.a.Reset();
        CFrameStream in(pair.b.Get());
        Frame frame;
        EXPECT_EQ(in.Read(frame, 1s), StreamStatus::kIoError);
    }
}

TEST(FrameStreamTest, GarbageIsAProtocolError)
{
    SocketPair pair;
    ASSERT_EQ(::write(pair.a.Get(), "HELLO THERE!", 12), 12);
    CFrameStream in(pair.b.Get());
    Frame frame;
    // Twelve bytes that do not begin with the frame magic fail the header decode, and
    // LastDecodeError tells why.
    EXPECT_EQ(in.Read(frame, 1s), StreamStatus::kProtocol);
    EXPECT_EQ(in.LastDecodeError(), DecodeError::kBadMagic);
}

TEST(FrameStreamTest, WritingToAGoneReaderFailsWithoutSignal)
{
    // Without the guards SIGPIPE would end the test process here.
    SocketPair pair;
    // With the reading end closed, a write to the socket fails; only "not kOk" is required here,
    // while the pipe below must give kClosed.
    pair.b.Reset();
    CFrameStream toSocket(pair.a.Get());
    EXPECT_NE(toSocket.Write(MakeRequest(kOpCommand, "x"), 1s), StreamStatus::kOk);

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    CUniqueFd readEnd(fds[0]);
    CUniqueFd writeEnd(fds[1]);
    readEnd.Reset();
    CFrameStream toPipe(writeEnd.Get());
    EXPECT_EQ(toPipe.Write(MakeRequest(kOpCommand, "x"), 1s), StreamStatus::kClosed);
}

TEST(FrameStreamTest, WriterBlockedByFullPeerTimesOut)
{
    SocketPair pair;
    CFrameStream out(pair.a.Get());
    const Frame big = MakeRequest(kOpDataDownloadBegin, std::string(kMaxPayload, 'f'));
    StreamStatus status = StreamStatus::kOk;
    // Nobody reads the other end, so full-size frames fill the socket buffers within at most 64
    // writes, and then a write cannot finish within 50 ms.
    for (int i = 0; i < 64 && status == StreamStatus::kOk; ++i) {
        status = out.Write(big, 50ms);
    }
    EXPECT_EQ(status, StreamStatus::kTimeout);
}

TEST(FrameStreamTest, AnnouncedLengthCanMoveTheDeadlineOnce)
{
    // The header and a little payload come at once, the rest after 150 ms:
    // too late for the 50 ms deadline unless the stretch moves it.
    const std::string bytes = EncodeFrame(MakeReply(kOpCommand, 0, std::string(500, 'p')));
    struct Case
    {
        const char* name;
        bool stretch;
        StreamStatus expected;
    };
    for (const Case& c :
         {Case{"stretched", true, StreamStatus::kOk}, Case{"plain", false, StreamStatus::kTimeout}}) {
        SCOPED_TRACE(c.name);
        SocketPair pair;
        // The first 20 bytes carry the header and a little payload; the rest comes from the thread
        // 150 ms later.
        ASSERT_EQ(::write(pair.a.Get(), bytes.data(), 20), 20);
        std::thread writer([&] {
            std::this_thread::sleep_for(150ms);
            EXPECT_EQ(::write(pair.a.Get(), bytes.data() + 20, bytes.size() - 20),
                      static_cast<long>(bytes.size() - 20));
        });
        std::vector<std::uint32_t> announced;
        CFrameStream in(pair.b.Get());
        // A default-constructed StretchDeadline means no stretch, so the "plain" case keeps the 50
        // ms deadline.
        CFrameStream::StretchDeadline stretch;
        if (c.stretch) {
            // Gets the length the header announces and returns a new absolute deadline; recording
            // the lengths shows it runs once, with 500.
            stretch = [&announced](std::uint32_t length) {
                announced.push_back(length);
                return std::chrono::steady_clock::now() + 2s;
            };
        }
        Frame frame;
        EXPECT_EQ(in.ReadUntil(frame, std::chrono::steady_clock::now() + 50ms, stretch), c.expected);
        // Joined before the checks and before the pair leaves scope, since the thread writes
        // through a reference to the pair.
        writer.join();
        if (c.stretch) {
            EXPECT_EQ(frame.payload.size(), 500u);
            EXPECT_EQ(announced, std::vector<std::uint32_t>{500});
        }
    }
}

TEST(FrameStreamTest, DiscardPendingDropsWhatIsLeftOfEarlierFrames)
{
    SocketPair pair;
    const std::string stale =
        EncodeFrame(MakeReply(kOpCommand, 0, "old")) + EncodeFrame(MakeReply(kOpCommand, 0, "older"));
    ASSERT_EQ(::write(pair.a.Get(), stale.data(), stale.size()), static_cast<long>(stale.size()));
    CFrameStream in(pair.b.Get());
    Frame frame;
    // The first Read returns "old" and leaves the whole "older" frame in the stream's buffer.
    ASSERT_EQ(in.Read(frame, 1s), StreamStatus::kOk); // "older" stays buffered
    ASSERT_TRUE(in.HasBufferedFrame());
    // Seven bytes of a header end the write, so the socket holds a whole frame and then half of
    // another.
    const std::string more = EncodeFrame(MakeMessage("late", 0)) + stale.substr(0, 7); // and half a header
    ASSERT_EQ(::write(pair.a.Get(), more.data(), more.size()), static_cast<long>(more.size()));

    // DiscardPending drops the buffered frame, the late message and the partial header alike, and
    // reports kOk while the peer is still there.
    EXPECT_EQ(in.DiscardPending(), StreamStatus::kOk);
    EXPECT_FALSE(in.HasBufferedFrame());
    const std::string fresh = EncodeFrame(MakeReply(kOpCommand, 0, "new"));
    ASSERT_EQ(::write(pair.a.Get(), fresh.data(), fresh.size()), static_cast<long>(fresh.size()));
    // Only the frame written after the discard is read, so nothing earlier survived.
    ASSERT_EQ(in.Read(frame, 1s), StreamStatus::kOk);
    EXPECT_EQ(frame.payload, "new");

    pair.a.Reset();
    // Once the peer has closed, DiscardPending reports kClosed instead of kOk.
    EXPECT_EQ(in.DiscardPending(), StreamStatus::kClosed);
}

} // namespace
} // namespace vek::wire
