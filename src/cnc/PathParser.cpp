/*
 * Turns one segment's line indices into PathVertex entries. It walks the lines in order with a
 * running previous point, so an axis word left off a line keeps the previous coordinate. Lines of
 * any other kind add no vertex.
 */
#include "cnc/PathParser.h"

#include "cnc/ArcBulge.h"
#include "cnc/LineWords.h"

#include <cmath>

std::vector<PathVertex> ParseSegment(const CncText& text, const Segment& segment)
{
    std::vector<PathVertex> vertices;
    vertices.reserve(segment.size());
    PlanePoint previous;
    for (std::uint32_t index : segment) {
        const std::string_view line = text.Line(index);
        if (BeginsWith(line, "G01")) {
            const PlanePoint end{NumberAfterOr(line, 'X', previous.x), NumberAfterOr(line, 'Y', previous.y)};
            vertices.push_back({end.x, end.y, 0, 0, index});
            previous = end;
        } else if (BeginsWith(line, "G02") || BeginsWith(line, "G03")) {
            const PlanePoint end{NumberAfterOr(line, 'X', previous.x), NumberAfterOr(line, 'Y', previous.y)};
            const double i = NumberAfterOr(line, 'I', 0);
            const double j = NumberAfterOr(line, 'J', 0);
            // An arc whose end differs from its start becomes a bulge on the vertex before it.
            // When the list is still empty there is no earlier vertex, so the bulge is not stored.
            if (end.x != previous.x || end.y != previous.y) {
                const double bulge = ArcBulge(previous, end, i, j, BeginsWith(line, "G02"));
                if (!vertices.empty()) {
                    vertices.back().bulge = bulge;
                }
                vertices.push_back({end.x, end.y, 0, 0, index});
            } else {
                vertices.push_back({previous.x + i, previous.y + j, 0, std::hypot(i, j), index});
            }
            previous = end;
        } else if (BeginsWith(line, "G30") || BeginsWith(line, "G88")) {
            // Unlike G01 to G03, a missing X or Y here is taken as 0, not as the previous
            // coordinate.
            const PlanePoint end{NumberAfterOr(line, 'X', 0), NumberAfterOr(line, 'Y', 0)};
            vertices.push_back({end.x, end.y, 0, 0, index});
            previous = end;
        }
    }
    return vertices;
}
