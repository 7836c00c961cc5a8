// Replies in which the controller refuses a command.
#ifndef TOOLS_REFUSEDREPLY_H
#define TOOLS_REFUSEDREPLY_H

#include <string_view>

namespace vekctl {

// "Unrecognized command:..." (a command the controller does not know) or
// "[ERR]..." (one it knows but could not carry out, or a line an open buffer
// refused).
bool IsRefusedReply(std::string_view reply);

} // namespace vekctl

#endif
