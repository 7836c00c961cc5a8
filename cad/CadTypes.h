#pragma once

// The small value types of the drawing: points and rectangles in drawing
// units (y up) and on the screen (y down), colours, and the handles that name
// a layer, a polyline or a circle of one drawing.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace cad {

// A point in drawing units; y grows upwards.
struct WorldPoint
{
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const WorldPoint&, const WorldPoint&) = default;
};

// A point in pixels of a view; y grows downwards, (0, 0) is the top left corner.
struct ScreenPoint
{
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// A whole pixel position, as aliased drawing puts vertices.
struct PixelPoint
{
    int x = 0;
    int y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// An axis-aligned rectangle in drawing units; empty while left > right.
struct WorldRect
{
    double left = std::numeric_limits<double>::infinity();
    double bottom = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    double top = -std::numeric_limits<double>::infinity();

    static WorldRect FromCorners(WorldPoint a, WorldPoint b)
    {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    bool IsEmpty() const { return !(left <= right && bottom <= top); }
    double Width() const { return IsEmpty() ? 0.0 : right - left; }
    double Height() const { return IsEmpty() ? 0.0 : top - bottom; }
    WorldPoint Centre() const { return {(left + right) / 2, (bottom + top) / 2}; }
    void Include(WorldPoint p)
    {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    void Include(const WorldRect& other)
    {
        if (other.IsEmpty())
            return;
        Include(WorldPoint{other.left, other.bottom});
        Include(WorldPoint{other.right, other.top});
    }
    bool Intersects(const WorldRect& other) const
    {
        return !IsEmpty() && !other.IsEmpty() && left <= other.right && other.left <= right &&
               bottom <= other.top && other.bottom <= top;
    }
    bool Contains(WorldPoint p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
    friend bool operator==(const WorldRect&, const WorldRect&) = default;
};

// An opaque RGB colour.
struct CadColour
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const CadColour&, const CadColour&) = default;
};

// How a polyline's line is drawn: feed moves solid, rapid moves dashed, for one.
enum class LineStyle : std::uint8_t
{
    Solid,
    Dashed,
    Dotted,
};

// A layer of one drawing; valid from AddLayer until Clear.
struct LayerHandle
{
    std::uint32_t generation = 0;
    std::uint32_t index = std::numeric_limits<std::uint32_t>::max();
    friend bool operator==(const LayerHandle&, const LayerHandle&) = default;
};

// A polyline of one drawing; valid until its layer or the drawing is cleared.
struct PolylineHandle
{
    std::uint32_t generation = 0;
    std::uint32_t index = std::numeric_limits<std::uint32_t>::max();
    friend bool operator==(const PolylineHandle&, const PolylineHandle&) = default;
};

// A circle of one drawing; valid until its layer or the drawing is cleared.
struct CircleHandle
{
    std::uint32_t generation = 0;
    std::uint32_t index = std::numeric_limits<std::uint32_t>::max();
    friend bool operator==(const CircleHandle&, const CircleHandle&) = default;
};

} // namespace cad
