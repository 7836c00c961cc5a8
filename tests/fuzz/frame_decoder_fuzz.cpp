// Feeds arbitrary bytes to the frame decoder in arbitrary pieces. Every frame
// that comes out must be within the protocol's limits and survive a second
// trip through the encoder and the decoder unchanged.
#include "vek/wire/Frame.h"
#include "vek/wire/FrameDecoder.h"
#include "vek/wire/Payload.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

void CheckFrame(const vek::wire::Frame& frame)
{
    Check(frame.payload.size() <= vek::wire::kMaxPayload);
    Check((frame.flags & ~vek::wire::kKnownFlags) == 0);
    const std::string bytes = vek::wire::EncodeFrame(frame);
    Check(bytes.size() == vek::wire::kHeaderSize + frame.payload.size());
    vek::wire::CFrameDecoder again;
    Check(again.Feed(bytes.data(), bytes.size()));
    const auto copy = again.Next();
    Check(copy && copy->op == frame.op && copy->flags == frame.flags && copy->status == frame.status &&
          copy->payload == frame.payload);
    Check(!again.HasPartialFrame());

    // The payload readers must stay inside the payload whatever it holds.
    std::string_view in = frame.payload;
    std::uint8_t u8 = 0;
    std::uint32_t u32 = 0;
    std::uint64_t u64 = 0;
    while (vek::wire::TakeU8(in, u8) && vek::wire::TakeU64(in, u64) && vek::wire::TakeU32(in, u32)) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    // The first byte chooses the piece size, so that headers and payloads
    // are cut at every place.
    const std::size_t piece = 1 + data[0] % 32;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    std::size_t left = size - 1;
    vek::wire::CFrameDecoder decoder;
    bool ok = true;
    while (left > 0 && ok) {
        const std::size_t now = left < piece ? left : piece;
        ok = decoder.Feed(bytes, now);
        bytes += now;
        left -= now;
        while (auto frame = decoder.Next()) {
            CheckFrame(*frame);
        }
    }
    Check(ok == (decoder.Error() == vek::wire::DecodeError::kNone));
    return 0;
}
