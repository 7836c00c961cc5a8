/*
 * Maps each library status code to a fixed name with a short reason, for error messages. Any value
 * outside the known codes gets the same fallback text.
 */
#include "tools/StatusName.h"

#include "vek/vek.h"

namespace vekctl {

// The returned texts are string literals with static lifetime, so a caller may keep the pointer,
// and nothing is allocated.
const char* StatusName(int status)
{
    switch (status) {
    case VEK_OK:
        return "VEK_OK";
    case VEK_E_ARG:
        return "VEK_E_ARG (bad argument)";
    case VEK_E_NOT_OPEN:
        return "VEK_E_NOT_OPEN (the link is not open)";
    case VEK_E_CONNECT:
        return "VEK_E_CONNECT (the transport could not be opened)";
    case VEK_E_TIMEOUT:
        return "VEK_E_TIMEOUT (no complete reply within the timeout)";
    case VEK_E_IO:
        return "VEK_E_IO (the connection dropped or a read/write failed)";
    case VEK_E_PROTOCOL:
        return "VEK_E_PROTOCOL (the peer sent a malformed or oversized frame)";
    case VEK_E_REFUSED:
        return "VEK_E_REFUSED (the controller refused the request)";
    case VEK_E_FILE:
        return "VEK_E_FILE (a local file could not be read or written)";
    case VEK_E_TOOBIG:
        return "VEK_E_TOOBIG (a text or file exceeds the protocol limits)";
    default:
        return "unknown status";
    }
}

} // namespace vekctl
