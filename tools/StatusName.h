// Names of the library's status values, for messages.
#ifndef TOOLS_STATUSNAME_H
#define TOOLS_STATUSNAME_H

namespace vekctl {

// "VEK_E_TIMEOUT (no complete reply within the timeout)" and so on.
const char* StatusName(int status);

} // namespace vekctl

#endif
