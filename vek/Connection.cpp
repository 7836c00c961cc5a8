#include "vek/Connection.h"

#include "vek/Transport.h"
#include "vek/Version.h"

#include <string>

namespace vek {
namespace {

// A controller reports while it works, but a stream of reports that never
// ends in a reply is a broken peer.
constexpr int kMaxMessagesPerReply = 100000;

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

int CConnection::Fail(int status)
{
    Disconnect();
    return status;
}

int CConnection::Exchange(const wire::Frame& request, wire::Frame& reply, vek_message_cb message,
                          std::size_t largestReply)
{
    if (!m_stream) {
        return VEK_E_NOT_OPEN;
    }
    if (request.payload.size() > wire::kMaxPayload) {
        return VEK_E_TOOBIG;
    }
    const wire::StreamStatus sent =
        m_stream->Write(request, TimeFor(wire::kHeaderSize + request.payload.size()));
    if (sent != wire::StreamStatus::kOk) {
        return Fail(StatusOfStream(sent));
    }
    for (int messages = 0; messages <= kMaxMessagesPerReply; ++messages) {
        wire::Frame frame;
        const wire::StreamStatus got = m_stream->Read(frame, TimeFor(wire::kHeaderSize + largestReply));
        if (got != wire::StreamStatus::kOk) {
            return Fail(StatusOfStream(got));
        }
        if (IsMessage(frame)) {
            if (message != nullptr) {
                message(frame.payload.c_str(), frame.status);
            }
            continue;
        }
        if (!frame.IsReply() || frame.op != request.op) {
            return Fail(VEK_E_PROTOCOL);
        }
        reply = std::move(frame);
        return StatusOfReply(reply.status);
    }
    return Fail(VEK_E_PROTOCOL);
}

} // namespace vek
