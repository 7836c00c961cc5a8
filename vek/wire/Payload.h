// Little-endian integers inside frame payloads (see PROTOCOL.md).
#ifndef VEK_WIRE_PAYLOAD_H
#define VEK_WIRE_PAYLOAD_H

#include <cstdint>
#include <string>
#include <string_view>

namespace vek::wire {

void AppendU8(std::string& out, std::uint8_t value);
void AppendU32(std::string& out, std::uint32_t value);
void AppendU64(std::string& out, std::uint64_t value);

// Each reader takes its value from the front of `in` and drops those bytes;
// false (and `in` untouched) when too few bytes are left.
bool TakeU8(std::string_view& in, std::uint8_t& value);
bool TakeU32(std::string_view& in, std::uint32_t& value);
bool TakeU64(std::string_view& in, std::uint64_t& value);

} // namespace vek::wire

#endif
