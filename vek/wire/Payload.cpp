/*
 * Fixed-width little-endian integers for frame headers and payloads. Appenders push the low byte
 * first; readers assemble bytes from the front of a string_view and advance it only when enough
 * bytes are there.
 */
#include "vek/wire/Payload.h"

namespace vek::wire {
namespace {

template <typename T> void AppendLittleEndian(std::string& out, T value)
{
    for (unsigned i = 0; i < sizeof(T); ++i) {
        // For example, AppendU32 of 0x01020304 appends the bytes 04 03 02 01.
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

template <typename T> bool TakeLittleEndian(std::string_view& in, T& value)
{
    if (in.size() < sizeof(T)) {
        return false;
    }
    T result = 0;
    for (unsigned i = 0; i < sizeof(T); ++i) {
        // The cast through unsigned char first keeps a byte such as 0xFF from sign-extending into
        // the higher bits of the result.
        result |= static_cast<T>(static_cast<unsigned char>(in[i])) << (8 * i);
    }
    value = result;
    in.remove_prefix(sizeof(T));
    return true;
}

} // namespace

void AppendU8(std::string& out, std::uint8_t value)
{
    out.push_back(static_cast<char>(value));
}

void AppendU32(std::string& out, std::uint32_t value)
{
    AppendLittleEndian(out, value);
}

void AppendU64(std::string& out, std::uint64_t value)
{
    AppendLittleEndian(out, value);
}

bool TakeU8(std::string_view& in, std::uint8_t& value)
{
    return TakeLittleEndian(in, value);
}

bool TakeU32(std::string_view& in, std::uint32_t& value)
{
    return TakeLittleEndian(in, value);
}

bool TakeU64(std::string_view& in, std::uint64_t& value)
{
    return TakeLittleEndian(in, value);
}

} // namespace vek::wire
