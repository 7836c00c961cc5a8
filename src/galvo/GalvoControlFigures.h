#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The five test figures of the galvanometer window as the lines streamed
// into the controller's galvanometer buffer.

enum class GalvoFigure
{
    Move,
    Rectangle,
    Circle,
    Cross,
    Direction,
};

struct GalvoFigureParams
{
    double targetX = 5.0; // mm; the figure's centre
    double targetY = 5.0;
    double side = 20.0; // mm; side, diameter or stroke length
    bool laserSwitching = false;
    double frequencyKhz = 80.0;
    double powerPercent = 60.0;
    std::int32_t jumpDelay = 260; // µs
    std::int32_t markDelay = 160;
    std::int32_t laserOnDelay = 20;
    std::int32_t laserOffDelay = 150;
};

// Whether the figure needs a side length above 0 (all but Move).
bool FigureNeedsSide(GalvoFigure figure);

// The figure's lines, in the order they are sent.
std::vector<std::string> GalvoFigureLines(GalvoFigure figure, const GalvoFigureParams& params);
