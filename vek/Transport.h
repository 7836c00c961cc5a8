// Opens the byte stream under a link: a TCP connection, a serial line or the
// local socket that stands in for PCIE.
#ifndef VEK_TRANSPORT_H
#define VEK_TRANSPORT_H

#include "vek/LinkConfig.h"
#include "vek/wire/UniqueFd.h"

#include <chrono>

namespace vek {

struct TransportStream
{
    wire::CUniqueFd fd;
    // Bytes per second of a slow line (serial), 0 when the stream is fast:
    // large frames on a slow line get extra time to cross it.
    long bytesPerSecond = 0;
};

// VEK_OK with a non-blocking descriptor in `out`, or VEK_E_CONNECT.
int OpenTransport(const LinkConfig& config, TransportStream& out);

// Connects a stream socket to `address` within the timeout.
wire::CUniqueFd ConnectSocket(int family, const void* address, unsigned addressSize,
                              std::chrono::milliseconds timeout);

} // namespace vek

#endif
