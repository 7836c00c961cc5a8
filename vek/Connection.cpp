#include "vek/Connection.h"

#include "vek/Transport.h"
#include "vek/Version.h"

#include <algorithm>
#include <string>

namespace vek {
namespace {

// A controller reports while it works, but a stream of reports that never
// ends in a reply is a broken peer.
constexpr int kMaxMessagesPerReply = 100000;

// Each report restarts the wait for the reply, so that a controller that
// works long but reports keeps the call going; yet however it reports, a
// request gets at most this many such waits in all. The wait itself grows
// with the bytes involved, so a large transfer that makes steady progress
// still fits.
constexpr int kMostWaitsPerRequest = 10;

// How fast a controller is assumed, at the slowest, to apply a file or a
// table it was sent (checking, converting, writing it to flash) before it
// replies: 256 KiB per second, so a 14 MB configuration gets about 55 s on
// top of the timeout. Slow enough for a large configuration on a busy
// controller, and still an end for one that never answers.
constexpr std::uint64_t kApplyBytesPerSecond = 256 * 1024;

std::chrono::milliseconds TimeToApply(std::uint64_t bytes)
{
    return std::chrono::milliseconds(static_cast<long long>(bytes * 1000 / kApplyBytesPerSecond));
}

int StatusOfStream(wire::StreamStatus status)
{
    switch (status) {
    case wire::StreamStatus::kOk:
        return VEK_OK;
    case wire::StreamStatus::kTimeout:
        return VEK_E_TIMEOUT;
    case wire::StreamStatus::kProtocol:
        return VEK_E_PROTOCOL;
    case wire::StreamStatus::kClosed:
    case wire::StreamStatus::kIoError:
        return VEK_E_IO;
    }
    return VEK_E_IO;
}

// The controller's own refusal, passed on when it is one of ours.
int StatusOfReply(std::int32_t status)
{
    if (status == VEK_OK) {
        return VEK_OK;
    }
    return status > VEK_OK && status <= VEK_E_TOOBIG ? status : VEK_E_REFUSED;
}

bool IsMessage(const wire::Frame& frame)
{
    return frame.op == wire::kOpMessage && frame.IsReply();
}

} // namespace

int CConnection::Connect(const LinkConfig& config)
{
    Disconnect();
    TransportStream transport;
    const int opened = OpenTransport(config, transport);
    if (opened != VEK_OK) {
        return opened;
    }
    m_fd = std::move(transport.fd);
    m_bytesPerSecond = transport.bytesPerSecond;
    m_timeout = config.timeout;
    m_stream.emplace(m_fd.Get());

    wire::Frame reply;
    const int greeted =
        Exchange(wire::MakeRequest(wire::kOpHello, std::string("libvek ") + kVersionText), reply, nullptr);
    if (greeted != VEK_OK) {
        Disconnect();
    }
    return greeted;
}

void CConnection::Disconnect()
{
    m_stream.reset();
    m_fd.Reset();
}

std::chrono::milliseconds CConnection::TimeFor(std::size_t bytes) const
{
    if (m_bytesPerSecond <= 0) {
        return m_timeout;
    }
    return m_timeout + std::chrono::milliseconds(static_cast<long long>(bytes) * 1000 / m_bytesPerSecond);
}

CConnection::Clock::time_point CConnection::PayloadDeadline(std::uint32_t length) const
{
    if (m_bytesPerSecond <= 0) {
        return Clock::time_point::min();
    }
    return Clock::now() + TimeFor(length);
}

int CConnection::Fail(int status)
{
    Disconnect();
    return status;
}

int CConnection::Exchange(const wire::Frame& request, wire::Frame& reply, vek_message_cb message,
                          std::size_t largestReply, std::uint64_t appliedBytes)
{
    if (!m_stream) {
        return VEK_E_NOT_OPEN;
    }
    if (request.payload.size() > wire::kMaxPayload) {
        return VEK_E_TOOBIG;
    }
    // Frames still buffered or on their way belong to an earlier request:
    // taken now, they would pass for this request's reply.
    const wire::StreamStatus leftOver = m_stream->DiscardPending();
    if (leftOver != wire::StreamStatus::kOk) {
        return Fail(StatusOfStream(leftOver));
    }
    const wire::StreamStatus sent =
        m_stream->Write(request, TimeFor(wire::kHeaderSize + request.payload.size()));
    if (sent != wire::StreamStatus::kOk) {
        return Fail(StatusOfStream(sent));
    }
    return AwaitReply(request.op, reply, message,
                      TimeFor(wire::kHeaderSize + largestReply) + TimeToApply(appliedBytes));
}

int CConnection::AwaitReply(std::uint8_t op, wire::Frame& reply, vek_message_cb message,
                            std::chrono::milliseconds frameWait)
{
    const Clock::time_point lastDeadline = Clock::now() + frameWait * kMostWaitsPerRequest;
    const auto stretch = [this](std::uint32_t length) { return PayloadDeadline(length); };
    for (int messages = 0; messages <= kMaxMessagesPerReply; ++messages) {
        if (Clock::now() >= lastDeadline) {
            return Fail(VEK_E_TIMEOUT);
        }
        wire::Frame frame;
        const Clock::time_point deadline = std::min(lastDeadline, Clock::now() + frameWait);
        const wire::StreamStatus got = m_stream->ReadUntil(frame, deadline, stretch);
        if (got != wire::StreamStatus::kOk) {
            return Fail(StatusOfStream(got));
        }
        if (IsMessage(frame)) {
            if (message != nullptr) {
                message(frame.payload.c_str(), frame.status);
            }
            continue;
        }
        if (!frame.IsReply() || frame.op != op) {
            return Fail(VEK_E_PROTOCOL);
        }
        reply = std::move(frame);
        return StatusOfReply(reply.status);
    }
    return Fail(VEK_E_PROTOCOL);
}

} // namespace vek
