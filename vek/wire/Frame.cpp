/*
 * Builds request, reply and message frames and turns one into bytes: two magic bytes, op, flags,
 * then status and payload length as little-endian 32-bit words via AppendU32 (12 header bytes),
 * followed by the payload unchanged.
 */
#include "vek/wire/Frame.h"

#include "vek/wire/Payload.h"

#include <utility>

namespace vek::wire {

Frame MakeRequest(std::uint8_t op, std::string payload)
{
    return Frame{op, 0, 0, std::move(payload)};
}

Frame MakeReply(std::uint8_t op, std::int32_t status, std::string payload)
{
    return Frame{op, kFlagReply, status, std::move(payload)};
}

Frame MakeMessage(std::string_view text, std::int32_t level)
{
    // The level travels in the header's status field, so a receiver reads it from there and the
    // payload holds only the text.
    return Frame{kOpMessage, kFlagReply, level, std::string(text)};
}

bool IsKnownOp(std::uint8_t op)
{
    switch (op) {
    case kOpHello:
    case kOpCommand:
    case kOpSendLine:
    case kOpDataDownloadBegin:
    case kOpDataUploadBegin:
    case kOpFileUploadBegin:
    case kOpFileUploadChunk:
    case kOpFileDownloadBegin:
    case kOpFileDownloadChunk:
    case kOpFileDownloadEnd:
    case kOpDataDownloadEnd:
    case kOpIoRead:
    case kOpIoWrite:
    case kOpMessage:
        return true;
    default:
        return false;
    }
}

std::string EncodeFrame(const Frame& frame)
{
    // The size is checked before any byte is built. An oversized payload therefore yields an empty
    // string, never a header announcing a length the decoder would reject.
    if (frame.payload.size() > kMaxPayload) {
        return {};
    }
    std::string bytes;
    bytes.reserve(kHeaderSize + frame.payload.size());
    bytes.push_back(static_cast<char>(kMagic0));
    bytes.push_back(static_cast<char>(kMagic1));
    bytes.push_back(static_cast<char>(frame.op));
    bytes.push_back(static_cast<char>(frame.flags));
    AppendU32(bytes, static_cast<std::uint32_t>(frame.status));
    AppendU32(bytes, static_cast<std::uint32_t>(frame.payload.size()));
    bytes += frame.payload;
    return bytes;
}

} // namespace vek::wire
