// Whole frames over a file descriptor (socket, pseudo-terminal, serial line,
// pipe) with a time limit on every wait. Used by both ends of the protocol.
// The descriptor is not owned and may be blocking or not: every wait is a
// poll(), interrupted calls are resumed, and a peer that has gone away gives
// kClosed or kIoError, never SIGPIPE.
#ifndef VEK_WIRE_FRAMESTREAM_H
#define VEK_WIRE_FRAMESTREAM_H

#include "vek/wire/Frame.h"
#include "vek/wire/FrameDecoder.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>

namespace vek::wire {

enum class StreamStatus
{
    kOk,
    kTimeout,  // nothing (or only part of a frame) within the time limit
    kClosed,   // the peer closed the stream; kIoError if it left a frame half sent
    kIoError,  // read or write failed
    kProtocol, // the peer sent bytes that are not a frame (see LastDecodeError())
};

const char* StreamStatusName(StreamStatus status);

class CFrameStream
{
public:
    // A negative timeout waits without limit.
    static constexpr std::chrono::milliseconds kForever{-1};

    explicit CFrameStream(int fd);

    // Sends the whole frame (a payload over kMaxPayload is kProtocol).
    StreamStatus Write(const Frame& frame, std::chrono::milliseconds timeout);
    // The same for a frame whose payload lies elsewhere, e.g. a chunk of a
    // large transfer: on a socket it goes out from where it is, uncopied.
    StreamStatus Write(std::uint8_t op, std::uint8_t flags, std::int32_t status, std::string_view payload,
                       std::chrono::milliseconds timeout);
    // Waits until a whole frame is in; frames that came in the same read are
    // kept for the next calls.
    StreamStatus Read(Frame& frame, std::chrono::milliseconds timeout);
    // Called once the header of the frame being read is in, with the payload
    // length it announced: the time by which the rest may come. A later time
    // than the deadline gives a large frame on a slow line the time to cross.
    using StretchDeadline = std::function<std::chrono::steady_clock::time_point(std::uint32_t length)>;
    StreamStatus ReadUntil(Frame& frame, std::chrono::steady_clock::time_point deadline,
                           const StretchDeadline& stretch = {});

    bool HasBufferedFrame() const { return m_decoder.HasFrame(); }
    wire::DecodeError LastDecodeError() const { return m_decoder.Error(); }
    // Forgets buffered bytes, e.g. after a timeout that left a frame half read.
    void Discard() { m_decoder.Reset(); }
    // Forgets buffered frames and bytes, and also whatever the peer has sent
    // that can be read without waiting: what is left over from an earlier
    // exchange. kClosed or kIoError when the peer turns out to be gone,
    // kProtocol when it does not stop sending.
    StreamStatus DiscardPending();
    int Fd() const { return m_fd; }

private:
    StreamStatus WriteAll(const char* data, std::size_t size, std::chrono::steady_clock::time_point deadline);
    // Header and payload in one gathering write per wait (sockets only).
    StreamStatus WriteGathered(std::string_view head, std::string_view body,
                               std::chrono::steady_clock::time_point deadline);
    StreamStatus ReadSome(std::chrono::steady_clock::time_point deadline);
    long WriteOnce(const char* data, std::size_t size);

    int m_fd;
    bool m_isSocket;
    CFrameDecoder m_decoder;
};

} // namespace vek::wire

#endif
