/*
 * Tests the wire encoder, the frame decoder and the integer payload helpers. DecodeAll feeds a
 * byte stream in fixed-size pieces, drains every finished frame after each Feed and stops after
 * the first refused Feed. Header writes a raw header without EncodeFrame's checks, so bad magic,
 * flags or lengths can reach the decoder.
 */
#include "vek/wire/FrameDecoder.h"

#include "vek/wire/Frame.h"
#include "vek/wire/Payload.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace vek::wire {
namespace {

std::vector<Frame> DecodeAll(const std::string& bytes, std::size_t pieceSize, DecodeError* error = nullptr)
{
    CFrameDecoder decoder;
    std::vector<Frame> frames;
    // The last piece may be shorter: for example, 14 bytes in pieces of 5 are fed as 5, 5 and 4.
    for (std::size_t at = 0; at < bytes.size(); at += pieceSize) {
        const std::size_t size = std::min(pieceSize, bytes.size() - at);
        const bool ok = decoder.Feed(bytes.data() + at, size);
        while (auto frame = decoder.Next()) {
            frames.push_back(*frame);
        }
        // Frames finished before the error are drained first, so they still count.
        if (!ok) {
            break;
        }
    }
    if (error != nullptr) {
        *error = decoder.Error();
    }
    return frames;
}

std::string Header(std::uint8_t op, std::uint8_t flags, std::uint32_t status, std::uint32_t length)
{
    // The header is two magic bytes, op, flags, a 32-bit status and a 32-bit length: 12 bytes in
    // all.
    std::string bytes{static_cast<char>(kMagic0), static_cast<char>(kMagic1), static_cast<char>(op),
                      static_cast<char>(flags)};
    AppendU32(bytes, status);
    AppendU32(bytes, length);
    return bytes;
}

TEST(FrameEncodeTest, HeaderLayoutIsLittleEndian)
{
    const std::string bytes = EncodeFrame(MakeReply(kOpCommand, -2, "ok"));
    // 14 bytes are 12 of header plus "ok". Status -2 appears as its 32-bit two's complement, low
    // byte first, and length 2 as 02 00 00 00. The explicit length keeps the embedded zero bytes.
    const std::string expected("VK\x02\x01\xFE\xFF\xFF\xFF\x02\x00\x00\x00ok", 14);
    EXPECT_EQ(bytes, expected);
}

TEST(FrameEncodeTest, RefusesPayloadOverLimit)
{
    // One byte over kMaxPayload encodes to an empty string; exactly kMaxPayload encodes to the
    // header plus the payload.
    EXPECT_TRUE(EncodeFrame(MakeRequest(kOpDataDownloadBegin, std::string(kMaxPayload + 1, 'x'))).empty());
    EXPECT_EQ(EncodeFrame(MakeRequest(kOpDataDownloadBegin, std::string(kMaxPayload, 'x'))).size(),
              kHeaderSize + kMaxPayload);
}

TEST(FrameDecoderTest, RoundTripsFramesFedInAnyPieces)
{
    // Covers a payload with NUL, CR and LF bytes, an empty payload, a message frame and a payload
    // at the maximum size.
    const std::vector<Frame> sent = {
        MakeRequest(kOpHello, "vekctl"),
        MakeReply(kOpCommand, 0, std::string("with\0nul\r\n", 10)),
        MakeRequest(kOpFileDownloadEnd),
        MakeMessage("applying", 1),
        MakeReply(kOpDataUploadBegin, 7, std::string(kMaxPayload, '\xAB')),
    };
    std::string stream;
    for (const Frame& frame : sent) {
        stream += EncodeFrame(frame);
    }
    for (std::size_t piece :
         {std::size_t{1}, std::size_t{5}, kHeaderSize, std::size_t{4096}, stream.size()}) {
        SCOPED_TRACE(piece);
        DecodeError error = DecodeError::kNone;
        const std::vector<Frame> got = DecodeAll(stream, piece, &error);
        EXPECT_EQ(error, DecodeError::kNone);
        ASSERT_EQ(got.size(), sent.size());
        for (std::size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(got[i].op, sent[i].op);
            EXPECT_EQ(got[i].flags, sent[i].flags);
            EXPECT_EQ(got[i].status, sent[i].status);
            EXPECT_EQ(got[i].payload, sent[i].payload);
        }
    }
}

struct BadHeaderCase
{
    const char* name;
    std::string header;
    DecodeError error;
};

TEST(FrameDecoderTest, RefusesBadHeadersAndTakesNothingAfter)
{
    std::string badMagic = Header(kOpCommand, 0, 0, 0);
    badMagic[1] = 'X';
    // Each bad header sits between two good frames, and the second good frame must never come out.
    const std::vector<BadHeaderCase> cases = {
        {"bad magic", badMagic, DecodeError::kBadMagic},
        {"length over limit", Header(kOpCommand, 0, 0, kMaxPayload + 1), DecodeError::kTooLong},
        {"length 4 GiB - 1", Header(kOpCommand, 0, 0, 0xFFFFFFFFu), DecodeError::kTooLong},
        {"unknown flag bit", Header(kOpCommand, 0x02, 0, 0), DecodeError::kBadFlags},
        {"high flag bit", Header(kOpCommand, 0x81, 0, 0), DecodeError::kBadFlags},
    };
    for (const BadHeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        CFrameDecoder decoder;
        // A good frame first: it must still come out.
        const std::string good = EncodeFrame(MakeRequest(kOpSendLine, "X1"));
        const std::string stream = good + c.header + good;
        // The first good frame is still returned, nothing else follows, and Feed keeps refusing
        // until Reset clears the error.
        EXPECT_FALSE(decoder.Feed(stream.data(), stream.size()));
        EXPECT_EQ(decoder.Error(), c.error);
        ASSERT_TRUE(decoder.Next().has_value());
        EXPECT_FALSE(decoder.Next().has_value());
        EXPECT_FALSE(decoder.Feed(good.data(), good.size()));
        EXPECT_FALSE(decoder.HasFrame());
        decoder.Reset();
        EXPECT_TRUE(decoder.Feed(good.data(), good.size()));
        EXPECT_TRUE(decoder.HasFrame());
    }
}

TEST(FrameDecoderTest, OversizedLengthIsRefusedBeforeAnyPayloadArrives)
{
    // Only the header is fed: the refusal cannot depend on the payload bytes.
    const std::string header = Header(kOpDataUploadBegin, kFlagReply, 0, kMaxPayload + 1);
    CFrameDecoder decoder;
    // The first 11 header bytes are accepted; the refusal comes with the byte that completes the
    // header, before any payload.
    EXPECT_TRUE(decoder.Feed(header.data(), kHeaderSize - 1));
    EXPECT_FALSE(decoder.Feed(header.data() + kHeaderSize - 1, 1));
    EXPECT_EQ(decoder.Error(), DecodeError::kTooLong);
}

TEST(FrameDecoderTest, TruncatedFrameStaysPartial)
{
    const std::string bytes = EncodeFrame(MakeReply(kOpCommand, 0, "1234"));
    // Every cut, from 1 byte to one short of the frame, leaves a partial frame and no finished
    // one.
    for (std::size_t cut : {std::size_t{1}, kHeaderSize - 1, kHeaderSize, bytes.size() - 1}) {
        SCOPED_TRACE(cut);
        CFrameDecoder decoder;
        EXPECT_TRUE(decoder.Feed(bytes.data(), cut));
        EXPECT_FALSE(decoder.HasFrame());
        EXPECT_TRUE(decoder.HasPartialFrame());
    }
    CFrameDecoder whole;
    whole.Feed(bytes.data(), bytes.size());
    EXPECT_FALSE(whole.HasPartialFrame());
}

TEST(FrameDecoderTest, RandomBytesNeverCrashAndFramesStayWithinLimits)
{
    // A fixed seed makes the 500 rounds repeat. Inputs are 0 to 299 random bytes, and every second
    // round gets the magic prefix.
    std::mt19937 random(12345);
    for (int round = 0; round < 500; ++round) {
        std::string bytes(random() % 300, '\0');
        for (char& c : bytes) {
            c = static_cast<char>(random());
        }
        if (round % 2 == 0) { // give half of them a valid magic to get past the first check
            bytes.insert(0, "VK");
        }
        CFrameDecoder decoder;
        decoder.Feed(bytes.data(), bytes.size());
        while (auto frame = decoder.Next()) {
            // Any frame the decoder yields must respect the payload limit and carry only known
            // flag bits.
            EXPECT_LE(frame->payload.size(), kMaxPayload);
            EXPECT_EQ(frame->flags & ~kKnownFlags, 0);
        }
    }
}

TEST(PayloadTest, IntegersRoundTripAndShortInputIsRefused)
{
    std::string bytes;
    AppendU8(bytes, 0xFE);
    AppendU32(bytes, 0x01020304u);
    AppendU64(bytes, 0x8877665544332211ull);
    // The u32 is written low byte first, right after the single u8.
    EXPECT_EQ(bytes.substr(1, 4), std::string("\x04\x03\x02\x01", 4));
    std::string_view in = bytes;
    std::uint8_t u8 = 0;
    std::uint32_t u32 = 0;
    std::uint64_t u64 = 0;
    ASSERT_TRUE(TakeU8(in, u8));
    ASSERT_TRUE(TakeU32(in, u32));
    ASSERT_TRUE(TakeU64(in, u64));
    EXPECT_EQ(u8, 0xFE);
    EXPECT_EQ(u32, 0x01020304u);
    EXPECT_EQ(u64, 0x8877665544332211ull);
    EXPECT_TRUE(in.empty());

    // Three bytes are too few for a u32: TakeU32 fails and leaves the input unconsumed.
    std::string_view shortInput("\x01\x02\x03", 3);
    EXPECT_FALSE(TakeU32(shortInput, u32));
    EXPECT_EQ(shortInput.size(), 3u);
}

} // namespace
} // namespace vek::wire
