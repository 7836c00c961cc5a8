/*
 * A fixed array of links, built on first use, handed out by number.
 */
#include "vek/LinkTable.h"

#include <array>

namespace vek {

CLink* FindLink(int number)
{
    static std::array<CLink, kMaxLinks> links;
    if (number < 0 || number >= kMaxLinks) {
        return nullptr;
    }
    return &links[static_cast<std::size_t>(number)];
}

} // namespace vek
