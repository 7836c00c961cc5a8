/*
 * Recognises a controller's refusal by either of two fixed reply prefixes.
 */
#include "tools/RefusedReply.h"

namespace vekctl {

bool IsRefusedReply(std::string_view reply)
{
    return reply.starts_with("Unrecognized command:") || reply.starts_with("[ERR]");
}

} // namespace vekctl
