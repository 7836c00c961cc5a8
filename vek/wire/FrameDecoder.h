// Cuts a byte stream into frames. Each header is checked as soon as its 12
// bytes are in, before any payload memory is reserved, so a hostile peer can
// neither make us allocate more than kMaxPayload nor go on past a bad header.
#ifndef VEK_WIRE_FRAMEDECODER_H
#define VEK_WIRE_FRAMEDECODER_H

#include "vek/wire/Frame.h"

#include <array>
#include <cstddef>
#include <deque>
#include <optional>

namespace vek::wire {

enum class DecodeError
{
    kNone,
    kBadMagic, // the first two bytes are not "VK"
    kTooLong,  // the length field exceeds kMaxPayload
    kBadFlags, // the flags hold bits other than kFlagReply
};

const char* DecodeErrorName(DecodeError error);

class CFrameDecoder
{
public:
    // Takes the next bytes of the stream. Returns false once the stream is
    // broken (Error() says why); nothing is taken after that until Reset().
    bool Feed(const char* data, std::size_t size);

    // The oldest complete frame not yet taken.
    std::optional<Frame> Next();
    bool HasFrame() const { return !m_frames.empty(); }

    DecodeError Error() const { return m_error; }
    // Bytes of a frame that has started but is not complete: at the end of
    // the stream this means a truncated frame.
    bool HasPartialFrame() const { return m_headerFill > 0; }
    // The payload length announced by the frame in progress, once its
    // header is complete and sound.
    std::optional<std::uint32_t> AnnouncedLength() const
    {
        if (m_headerFill < kHeaderSize || m_error != DecodeError::kNone) {
            return std::nullopt;
        }
        return m_payloadLength;
    }

    void Reset();

private:
    std::size_t FeedHeader(const char* data, std::size_t size);
    std::size_t FeedPayload(const char* data, std::size_t size);
    bool StartPayload();
    void FinishFrame();

    std::array<unsigned char, kHeaderSize> m_header{};
    std::size_t m_headerFill = 0;
    std::uint32_t m_payloadLength = 0;
    Frame m_current;
    std::deque<Frame> m_frames;
    DecodeError m_error = DecodeError::kNone;
};

} // namespace vek::wire

#endif
