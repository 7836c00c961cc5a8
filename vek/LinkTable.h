// The library's links, by number.
#ifndef VEK_LINKTABLE_H
#define VEK_LINKTABLE_H

#include "vek/Link.h"

namespace vek {

// Link numbers 0 to kMaxLinks - 1 are valid; callers use 1.
inline constexpr int kMaxLinks = 16;

// The link with that number, or null for a number out of range.
CLink* FindLink(int number);

} // namespace vek

#endif
