// One open connection to a controller: the transport, the HELLO greeting and
// request/reply exchanges with their time limits.
#ifndef VEK_CONNECTION_H
#define VEK_CONNECTION_H

#include "vek/LinkConfig.h"
#include "vek/vek.h"
#include "vek/wire/Frame.h"
#include "vek/wire/FrameStream.h"
#include "vek/wire/UniqueFd.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace vek {

class CConnection
{
public:
    // Opens the transport and exchanges HELLO; a peer that does not answer
    // with a HELLO reply is not a controller.
    int Connect(const LinkConfig& config);
    void Disconnect();
    bool IsConnected() const { return m_stream.has_value(); }

    // Sends `request` and waits for its reply, handing MESSAGE frames that
    // come first to `message` (may be null). VEK_OK, the status the
    // controller put in the reply, or the failure of the exchange; a failure
    // of the stream itself also disconnects, since what is still under way
    // on it can no longer be told apart from the next reply.
    // `largestReply` is a hint for slow lines: the reply may be that big.
    // `appliedBytes` is how much the controller works through (a file or a
    // table it applies) before it replies: the wait grows with it.
    int Exchange(const wire::Frame& request, wire::Frame& reply, vek_message_cb message,
                 std::size_t largestReply = 0, std::uint64_t appliedBytes = 0);

private:
    using Clock = std::chrono::steady_clock;

    int Fail(int status);
    std::chrono::milliseconds TimeFor(std::size_t bytes) const;
    // When a frame whose header just came in with `length` payload bytes can
    // be complete on this line; the earliest time on a fast line.
    Clock::time_point PayloadDeadline(std::uint32_t length) const;
    // Reads until the reply to `op`, each frame within `frameWait`.
    int AwaitReply(std::uint8_t op, wire::Frame& reply, vek_message_cb message,
                   std::chrono::milliseconds frameWait);

    wire::CUniqueFd m_fd;
    std::optional<wire::CFrameStream> m_stream;
    std::chrono::milliseconds m_timeout = kDefaultTimeout;
    long m_bytesPerSecond = 0;
};

} // namespace vek

#endif
