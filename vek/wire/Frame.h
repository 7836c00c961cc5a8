// Frames of the VEK wire protocol, shared by libvek.so (client) and vek-sim
// (server). The byte layout, the operations and their payloads are described
// in vek/wire/PROTOCOL.md. Incremental decoding lives in FrameDecoder.h,
// payload integers in Payload.h, blocking frame I/O on a descriptor in
// FrameStream.h.
#ifndef VEK_WIRE_FRAME_H
#define VEK_WIRE_FRAME_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vek::wire {

inline constexpr std::uint8_t kMagic0 = 0x56; // 'V'
inline constexpr std::uint8_t kMagic1 = 0x4B; // 'K'
inline constexpr std::size_t kHeaderSize = 12;
inline constexpr std::uint32_t kMaxPayload = 1u << 20; // 1 MiB
inline constexpr std::uint32_t kChunk = 64u << 10;     // 64 KiB per file chunk
// Data blocks move in chunks of a whole frame: they are large (megabytes of
// gathered samples), carry no progress, and every chunk costs a round trip.
inline constexpr std::uint32_t kDataChunk = kMaxPayload;

inline constexpr std::uint8_t kFlagReply = 0x01;
inline constexpr std::uint8_t kKnownFlags = kFlagReply;

enum Op : std::uint8_t
{
    kOpHello = 0x01,
    kOpCommand = 0x02,
    kOpSendLine = 0x03,
    kOpDataDownloadBegin = 0x04,
    kOpDataUploadBegin = 0x05,
    kOpFileUploadBegin = 0x06,
    kOpFileUploadChunk = 0x07,
    kOpFileDownloadBegin = 0x08,
    kOpFileDownloadChunk = 0x09,
    kOpFileDownloadEnd = 0x0A,
    kOpDataDownloadEnd = 0x0B,
    kOpIoRead = 0x10,
    kOpIoWrite = 0x11,
    kOpMessage = 0x7F,
};

// I/O words of IO_READ and IO_WRITE.
enum IoWord : std::uint8_t
{
    kIoGeneralIn = 0,
    kIoGeneralOut = 1,
    kIoExtInLow32 = 2,
    kIoExtOutLow32 = 3,
    kIoExtInHigh24 = 4,
    kIoExtOutHigh24 = 5,
};

struct Frame
{
    std::uint8_t op = 0;
    std::uint8_t flags = 0;
    std::int32_t status = 0;
    std::string payload;

    bool IsReply() const { return (flags & kFlagReply) != 0; }
};

Frame MakeRequest(std::uint8_t op, std::string payload = {});
Frame MakeReply(std::uint8_t op, std::int32_t status = 0, std::string payload = {});
// A MESSAGE frame; level 0 information, 1 warning, 2 error.
Frame MakeMessage(std::string_view text, std::int32_t level);

// True for the ops listed in PROTOCOL.md.
bool IsKnownOp(std::uint8_t op);

// The frame's bytes: header and payload. A payload over kMaxPayload cannot be
// sent; the result is then empty (a valid frame is never shorter than the header).
std::string EncodeFrame(const Frame& frame);

} // namespace vek::wire

#endif
