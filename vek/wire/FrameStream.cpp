/*
 * Blocking frame I/O on a descriptor it does not own. Writes build the 12-byte header and send it
 * with the payload; reads pull up to kReadBlock bytes at a time into a per-thread buffer and feed
 * them to the stream's CFrameDecoder until a whole frame is queued. Every wait goes through
 * WaitReady, which polls against an absolute steady_clock deadline, so retries after EINTR or
 * EAGAIN never extend the overall limit.
 */
#include "vek/wire/FrameStream.h"

#include "vek/wire/Payload.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <ctime>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace vek::wire {
namespace {

using Clock = std::chrono::steady_clock;

// Enough for one file chunk with its header in one read.
constexpr std::size_t kReadBlock = kChunk + kHeaderSize;

// More than two of the largest frames left over means the peer is not
// waiting for requests at all.
constexpr std::size_t kMostLeftOver = 2 * (kMaxPayload + kHeaderSize);

// One buffer per thread: streams are used from many threads at once, and
// 64 KiB is too much for the stack of a small thread.
std::string& ReadBuffer()
{
    thread_local std::string buffer(kReadBlock, '\0');
    return buffer;
}

Clock::time_point DeadlineAfter(std::chrono::milliseconds timeout)
{
    // A negative timeout (kForever) maps to the time_point maximum, which PollTimeoutUntil turns
    // into an unlimited poll. For example, 3000 ms becomes now plus 3 s.
    return timeout.count() < 0 ? Clock::time_point::max() : Clock::now() + timeout;
}

int PollTimeoutUntil(Clock::time_point deadline)
{
    if (deadline == Clock::time_point::max()) {
        return -1;
    }
    // The wait is rounded up, so a deadline 0.4 ms away polls for 1 ms instead of spinning with a
    // zero timeout. It is clamped to 1e9 ms to fit poll's int argument.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
        return 0;
    }
    return left > 1'000'000'000 ? 1'000'000'000 : static_cast<int>(left);
}

// Waits until fd is ready for `events`.
StreamStatus WaitReady(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        pollfd entry{fd, events, 0};
        const int timeout = PollTimeoutUntil(deadline);
        const int ready = ::poll(&entry, 1, timeout);
        if (ready > 0) {
            // Errors and hang-ups show up in the read or write that follows.
            return StreamStatus::kOk;
        }
        if (ready == 0) {
            // A zero return counts as a timeout only when the poll had no time left or the
            // deadline has passed. Otherwise the loop polls again with the recomputed remainder.
            if (timeout == 0 || Clock::now() >= deadline) {
                return StreamStatus::kTimeout;
            }
            continue;
        }
        if (errno != EINTR) {
            return StreamStatus::kIoError;
        }
    }
}

bool IsSocket(int fd)
{
    struct stat info
    {
    };
    // Decided once in the constructor. Sockets suppress SIGPIPE per call with MSG_NOSIGNAL, while
    // other descriptors go through WriteWithoutSigpipe.
    return ::fstat(fd, &info) == 0 && S_ISSOCK(info.st_mode);
}

// write() on a pipe or terminal whose reader is gone raises SIGPIPE, which
// would end the whole process. Hold it blocked on this thread around the
// write and swallow the one the write caused.
long WriteWithoutSigpipe(int fd, const char* data, std::size_t size)
{
    sigset_t pipeOnly;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    sigset_t pending;
    sigemptyset(&pending);
    // A SIGPIPE already pending before the write did not come from it. It is left pending and is
    // delivered once the old mask is restored.
    sigpending(&pending);
    const bool wasPending = sigismember(&pending, SIGPIPE) == 1;
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &pipeOnly, &previous);

    const long written = ::write(fd, data, size);
    const int writeErrno = errno;
    // Only a failed write with EPIPE raised a signal here. sigtimedwait with a zero timeout
    // consumes it while it is still blocked, retrying on EINTR.
    if (written < 0 && writeErrno == EPIPE && !wasPending) {
        const timespec noWait{0, 0};
        while (sigtimedwait(&pipeOnly, nullptr, &noWait) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    // errno is restored because sigtimedwait and pthread_sigmask may overwrite it, and WriteAll
    // decides what to return from the write's errno.
    errno = writeErrno;
    return written;
}

} // namespace

const char* StreamStatusName(StreamStatus status)
{
    switch (status) {
    case StreamStatus::kOk:
        return "ok";
    case StreamStatus::kTimeout:
        return "timeout";
    case StreamStatus::kClosed:
        return "closed";
    case StreamStatus::kIoError:
        return "i/o error";
    case StreamStatus::kProtocol:
        return "protocol error";
    }
    return "unknown";
}

CFrameStream::CFrameStream(int fd) : m_fd(fd), m_isSocket(IsSocket(fd))
{
}

StreamStatus CFrameStream::Write(const Frame& frame, std::chrono::milliseconds timeout)
{
    return Write(frame.op, frame.flags, frame.status, frame.payload, timeout);
}

StreamStatus CFrameStream::Write(std::uint8_t op, std::uint8_t flags, std::int32_t status,
                                 std::string_view payload, std::chrono::milliseconds timeout)
{
    if (payload.size() > kMaxPayload) {
        return StreamStatus::kProtocol;
    }
    std::string header;
    header.reserve(kHeaderSize);
    header.push_back(static_cast<char>(kMagic0));
    header.push_back(static_cast<char>(kMagic1));
    header.push_back(static_cast<char>(op));
    header.push_back(static_cast<char>(flags));
    AppendU32(header, static_cast<std::uint32_t>(status));
    AppendU32(header, static_cast<std::uint32_t>(payload.size()));
    // One deadline covers the whole frame, so however many writes it takes, none waits past it.
    const Clock::time_point deadline = DeadlineAfter(timeout);
    if (m_isSocket) {
        return WriteGathered(header, payload, deadline);
    }
    // A pipe or a terminal takes small pieces anyway: one buffer keeps a
    // frame's bytes together in the fewest writes.
    header += payload;
    return WriteAll(header.data(), header.size(), deadline);
}

StreamStatus CFrameStream::WriteGathered(std::string_view head, std::string_view body,
                                         Clock::time_point deadline)
{
    while (!head.empty() || !body.empty()) {
        const StreamStatus ready = WaitReady(m_fd, POLLOUT, deadline);
        if (ready != StreamStatus::kOk) {
            return ready;
        }
        iovec parts[2] = {{const_cast<char*>(head.data()), head.size()},
                          {const_cast<char*>(body.data()), body.size()}};
        msghdr message{};
        message.msg_iov = head.empty() ? &parts[1] : parts;
        message.msg_iovlen = head.empty() ? 1 : 2;
        // MSG_DONTWAIT keeps a blocking socket from stalling past the deadline when poll reported
        // less room than the frame needs. MSG_NOSIGNAL turns a vanished peer into EPIPE instead of
        // a signal.
        const long written = ::sendmsg(m_fd, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (written < 0) {
            // EAGAIN after POLLOUT means the room was already taken. The loop goes back to
            // WaitReady, still bound by the same deadline.
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) {
                continue;
            }
            return errno == EPIPE || errno == ECONNRESET ? StreamStatus::kClosed : StreamStatus::kIoError;
        }
        // A short write is split across the two parts. For example, 20 bytes written with 12
        // header bytes left removes the whole header and the first 8 payload bytes.
        std::size_t done = static_cast<std::size_t>(written);
        const std::size_t fromHead = std::min(done, head.size());
        head.remove_prefix(fromHead);
        body.remove_prefix(done - fromHead);
    }
    return StreamStatus::kOk;
}

long CFrameStream::WriteOnce(const char* data, std::size_t size)
{
    if (m_isSocket) {
        return ::send(m_fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    // A pipe that reports room for writing has at least PIPE_BUF bytes free,
    // so a write of that size cannot block a descriptor left blocking.
    return WriteWithoutSigpipe(m_fd, data, std::min<std::size_t>(size, PIPE_BUF));
}

StreamStatus CFrameStream::WriteAll(const char* data, std::size_t size, Clock::time_point deadline)
{
    while (size > 0) {
        const StreamStatus ready = WaitReady(m_fd, POLLOUT, deadline);
        if (ready != StreamStatus::kOk) {
            return ready;
        }
        const long written = WriteOnce(data, size);
        if (written < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) {
                continue;
            }
            return errno == EPIPE || errno == ECONNRESET ? StreamStatus::kClosed : StreamStatus::kIoError;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return StreamStatus::kOk;
}

StreamStatus CFrameStream::Read(Frame& frame, std::chrono::milliseconds timeout)
{
    return ReadUntil(frame, DeadlineAfter(timeout));
}

StreamStatus CFrameStream::ReadUntil(Frame& frame, Clock::time_point deadline, const StretchDeadline& stretch)
{
    // With no stretch function it counts as already applied. Otherwise it is called at most once
    // per call, for the first in-progress frame whose header is complete.
    bool stretched = !stretch;
    while (!m_decoder.HasFrame()) {
        if (m_decoder.Error() != wire::DecodeError::kNone) {
            return StreamStatus::kProtocol;
        }
        if (const std::optional<std::uint32_t> length = m_decoder.AnnouncedLength(); length && !stretched) {
            // std::max lets the stretch only lengthen the wait. For example, a deadline 3 s away
            // and a stretch returning now plus 10 s gives 10 s.
            deadline = std::max(deadline, stretch(*length));
            stretched = true;
        }
        const StreamStatus status = ReadSome(deadline);
        if (status != StreamStatus::kOk) {
            return status;
        }
    }
    // Frames beyond the first stay queued in the decoder and satisfy later reads without touching
    // the descriptor.
    frame = *m_decoder.Next();
    return StreamStatus::kOk;
}

StreamStatus CFrameStream::DiscardPending()
{
    // Buffered frames and partial bytes are dropped first, so a late reply from an earlier
    // exchange is not taken as the answer to the next request.
    m_decoder.Reset();
    std::string& buffer = ReadBuffer();
    std::size_t discarded = 0;
    for (;;) {
        pollfd entry{m_fd, POLLIN, 0};
        // A zero poll timeout reads only what has already arrived, and the first moment nothing is
        // readable ends the drain with kOk.
        const int ready = ::poll(&entry, 1, 0);
        if (ready == 0) {
            return StreamStatus::kOk;
        }
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            return StreamStatus::kIoError;
        }
        const long got = ::read(m_fd, buffer.data(), buffer.size());
        if (got > 0) {
            discarded += static_cast<std::size_t>(got);
            // More than 2 × (kMaxPayload + 12) bytes of leftovers means the peer keeps sending, so
            // the drain stops with kProtocol instead of looping on.
            if (discarded > kMostLeftOver) {
                return StreamStatus::kProtocol;
            }
            continue;
        }
        if (got == 0) {
            return StreamStatus::kClosed;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return StreamStatus::kOk;
        }
        return errno == ECONNRESET ? StreamStatus::kClosed : StreamStatus::kIoError;
    }
}

StreamStatus CFrameStream::ReadSome(Clock::time_point deadline)
{
    std::string& buffer = ReadBuffer();
    for (;;) {
        const StreamStatus ready = WaitReady(m_fd, POLLIN, deadline);
        if (ready != StreamStatus::kOk) {
            return ready;
        }
        const long got = ::read(m_fd, buffer.data(), buffer.size());
        if (got > 0) {
            // One read may complete several frames or only part of one. The decoder keeps both for
            // the next ReadSome.
            return m_decoder.Feed(buffer.data(), static_cast<std::size_t>(got)) ? StreamStatus::kOk
                                                                                : StreamStatus::kProtocol;
        }
        if (got == 0) {
            // End of stream in the middle of a frame gives kIoError, which tells a truncated frame
            // apart from an orderly close (kClosed).
            return m_decoder.HasPartialFrame() ? StreamStatus::kIoError : StreamStatus::kClosed;
        }
        if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) {
            continue;
        }
        return errno == ECONNRESET ? StreamStatus::kClosed : StreamStatus::kIoError;
    }
}

} // namespace vek::wire
