/*
 * Turns arbitrarily split reads into whole frames. Feed alternates between filling the 12-byte
 * header and the payload that header announces, checks magic, flags and length as soon as the
 * header completes, and queues finished frames for Next. After an error nothing more is consumed
 * until Reset, which also drops partial and queued data.
 */
#include "vek/wire/FrameDecoder.h"

#include "vek/wire/Payload.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace vek::wire {

const char* DecodeErrorName(DecodeError error)
{
    switch (error) {
    case DecodeError::kNone:
        return "none";
    case DecodeError::kBadMagic:
        return "bad magic";
    case DecodeError::kTooLong:
        return "payload too long";
    case DecodeError::kBadFlags:
        return "unknown flags";
    }
    return "unknown";
}

bool CFrameDecoder::Feed(const char* data, std::size_t size)
{
    // Each pass consumes at least one byte while no error is set. FeedHeader takes up to the
    // missing header bytes, and FeedPayload up to the missing payload bytes, since a complete
    // frame has already reset the fill to 0.
    while (m_error == DecodeError::kNone && size > 0) {
        const std::size_t used =
            m_headerFill < kHeaderSize ? FeedHeader(data, size) : FeedPayload(data, size);
        data += used;
        size -= used;
    }
    return m_error == DecodeError::kNone;
}

std::size_t CFrameDecoder::FeedHeader(const char* data, std::size_t size)
{
    const std::size_t used = std::min(size, kHeaderSize - m_headerFill);
    std::copy_n(reinterpret_cast<const unsigned char*>(data), used, m_header.begin() + m_headerFill);
    m_headerFill += used;
    // A zero-length payload completes the frame here, because FeedPayload is never reached for it.
    // For example, a 12-byte header announcing length 0 queues a frame with an empty payload at
    // once.
    if (m_headerFill == kHeaderSize && StartPayload() && m_payloadLength == 0) {
        FinishFrame();
    }
    return used;
}

bool CFrameDecoder::StartPayload()
{
    if (m_header[0] != kMagic0 || m_header[1] != kMagic1) {
        m_error = DecodeError::kBadMagic;
        return false;
    }
    if ((m_header[3] & ~kKnownFlags) != 0) {
        m_error = DecodeError::kBadFlags;
        return false;
    }
    // Bytes 4-7 hold the status and bytes 8-11 the payload length, in the order EncodeFrame writes
    // them. Both TakeU32 calls succeed because the view is exactly 8 bytes.
    std::string_view fields(reinterpret_cast<const char*>(m_header.data()) + 4, 8);
    std::uint32_t status = 0;
    TakeU32(fields, status);
    TakeU32(fields, m_payloadLength);
    if (m_payloadLength > kMaxPayload) {
        m_error = DecodeError::kTooLong;
        return false;
    }
    m_current = Frame{m_header[2], m_header[3], static_cast<std::int32_t>(status), {}};
    m_current.payload.reserve(m_payloadLength);
    return true;
}

std::size_t CFrameDecoder::FeedPayload(const char* data, std::size_t size)
{
    const std::size_t used = std::min<std::size_t>(size, m_payloadLength - m_current.payload.size());
    m_current.payload.append(data, used);
    if (m_current.payload.size() == m_payloadLength) {
        FinishFrame();
    }
    return used;
}

void CFrameDecoder::FinishFrame()
{
    m_frames.push_back(std::move(m_current));
    m_current = Frame{};
    m_headerFill = 0;
    m_payloadLength = 0;
}

std::optional<Frame> CFrameDecoder::Next()
{
    if (m_frames.empty()) {
        return std::nullopt;
    }
    Frame frame = std::move(m_frames.front());
    m_frames.pop_front();
    return frame;
}

void CFrameDecoder::Reset()
{
    m_headerFill = 0;
    m_payloadLength = 0;
    m_current = Frame{};
    m_frames.clear();
    m_error = DecodeError::kNone;
}

} // namespace vek::wire
