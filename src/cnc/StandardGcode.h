#pragma once

#include "cnc/ArcBulge.h"
#include "cnc/CncText.h"
#include "cnc/PathGeometry.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A line the standard reading skipped: its index in the text and its text.
struct UnreadLine
{
    std::uint32_t line = 0;
    std::string text;
};

// CNC text read the way CAM programs write it: G0/G1/G2/G3 in any case
// and with or without leading zeros, words with or without blanks, arcs by
// centre (I/J/K) or radius (R, negative for the long way), full circles,
// helical moves projected on the plane, G17/G18/G19, G90/G91, G90.1/G91.1,
// G20/G21 (shown in mm), line numbers, comments in parentheses and after
// ";". The drawing shows each plane's first axis to the right and its second
// upwards (G17 X/Y, G18 Z/X, G19 Y/Z), so clockwise arcs are clockwise on
// screen whatever the plane.
struct StandardReading
{
    PathGeometry geometry; // rapid moves in the travel colour, feed moves in the machining colour
    std::size_t lines = 0;
    std::size_t straightMoves = 0; // feed and rapid
    std::size_t rapidMoves = 0;
    std::size_t arcs = 0; // full circles included
    std::size_t fullCircles = 0;
    Extents extents;         // of the drawn path, in mm
    double feedLength = 0;   // tool path in space (a helix counts its rise), mm
    double travelLength = 0; // rapid moves, mm
    std::size_t unreadCount = 0;
    std::vector<UnreadLine> unread; // the first kMaxListedUnread of them
    bool cancelled = false;

    static constexpr std::size_t kMaxListedUnread = 10000;
    static constexpr std::size_t kMaxListedUnreadLength = 200;
};

// Called every few thousand lines with lines done and lines in all; false cancels.
using ReadProgress = std::function<bool(std::size_t done, std::size_t total)>;

StandardReading ReadStandardGcode(const CncText& text, const ReadProgress& progress = {});

inline constexpr std::uint32_t kTravelColour = PackColour(117, 250, 141);
inline constexpr std::uint32_t kMachiningColour = PackColour(235, 51, 36);
