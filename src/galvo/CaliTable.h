#pragma once

#include <array>
#include <cstdint>

// One galvanometer correction table of a configuration ("T:D2" block): its
// header, the grid its values give and the nominal grid of the header.
struct CaliPoint
{
    double x = 0;
    double y = 0;
};

struct CaliTable
{
    static constexpr int kMaxPoints = 65 * 65;

    std::int32_t number = 0; // 0: the slot holds no table
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    std::int32_t originX = 0;
    std::int32_t originY = 0;
    std::int32_t range = 0;
    std::int32_t seventh = 0;
    std::int32_t maxX = 0;
    std::int32_t minX = 0;
    std::int32_t maxY = 0;
    std::int32_t minY = 0;
    double step = 0;
    // The values read: x from the X block, y from the Y block.
    std::array<CaliPoint, kMaxPoints> values{};
    std::array<CaliPoint, kMaxPoints> table{};
    std::array<CaliPoint, kMaxPoints> nominal{};
    // How many values of each block were read.
    int xCount = 0;
    int yCount = 0;

    int PointCount() const { return columns * rows; }
};

inline constexpr int kCaliTableSlots = 8;
using CaliTables = std::array<CaliTable, kCaliTableSlots>;
