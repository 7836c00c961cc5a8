/*
 * Finds the last buffer block of the chosen kind by scanning lines from the end. A closing-marker
 * line starts a block, the lines before it join the block, and the opening marker ends it. A block
 * with a G01, G02 or G03 line is returned in file order; any other block is dropped and the scan
 * goes on.
 */
#include "cnc/LastCncFilter.h"

#include "cnc/LineWords.h"

#include <algorithm>
#include <string_view>

namespace {

struct Markers
{
    std::string_view opening;
    std::string_view closing;
};

Markers MarkersFor(BufferChoice choice)
{
    if (choice.galvo && choice.motor) {
        return {"?????", "?????"};
    }
    if (choice.galvo) {
        return {"open gmbuf", "close gmbuf"};
    }
    // Only motor is chosen here, because FilterLastCnc returns before asking when neither buffer
    // is chosen.
    return {"open  ", "close  "};
}

bool HoldsFeedMotion(const CncText& text, const std::vector<std::uint32_t>& block)
{
    return std::any_of(block.begin(), block.end(), [&](std::uint32_t index) {
        return BeginsWithAny(text.Line(index), {"G01", "G02", "G03"});
    });
}

} // namespace

std::optional<std::vector<std::uint32_t>> FilterLastCnc(const CncText& text, BufferChoice choice)
{
    if (!choice.galvo && !choice.motor) {
        return std::nullopt;
    }
    const Markers markers = MarkersFor(choice);
    std::vector<std::uint32_t> block;
    bool gathering = false;
    for (std::size_t i = text.LineCount(); i-- > 0;) {
        const auto index = static_cast<std::uint32_t>(i);
        const std::string_view line = text.Line(i);
        if (BeginsWith(line, markers.closing)) {
            gathering = true;
            // A second closing marker met before an opening one restarts the block from that
            // marker.
            block.assign(1, index);
        } else if (BeginsWith(line, markers.opening)) {
            if (!gathering) {
                continue;
            }
            block.push_back(index);
            if (HoldsFeedMotion(text, block)) {
                std::reverse(block.begin(), block.end());
                return block;
            }
            block.clear();
            gathering = false;
        } else if (gathering) {
            block.push_back(index);
        }
    }
    return std::nullopt;
}
