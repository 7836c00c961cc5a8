#pragma once

#include "plot/base/PlotQuantities.h"

#include <cstddef>
#include <stop_token>
#include <string>
#include <vector>

// The one or two curves of a plot, as vertex arrays in drawing units.
//
// The view keeps x and y at one scale, so a curve over time (ms against
// counts or mm) would be a flat line; its x values are stretched by the time
// factor k so that the curves fill a view of the given aspect. With two
// curves over time both are stretched by one factor, taken from the second
// curve, so that they keep one time axis and a time read from either is
// right (also when the second spans less time than the first). A second
// curve over a position of its own is not stretched.

struct PlotSelection
{
    int vertical1 = Vertical::kCmdPos1;
    int vertical2 = Vertical::kActPos1;
    Horizontal horizontal1 = Horizontal::Time;
    // An index of the list of horizontal axis 2 (the four positions).
    int horizontal2 = 1;
    bool useVertical2 = false;
    bool useHorizontal2 = false;

    bool OverTime() const { return horizontal1 == Horizontal::Time; }
    Horizontal Horizontal2() const { return static_cast<Horizontal>(horizontal2 + 1); }
    bool operator==(const PlotSelection&) const = default;
};

struct Extents
{
    double minX = 0;
    double maxX = 0;
    double minY = 0;
    double maxY = 0;
    bool empty = true;

    void Add(double x, double y);
    double Width() const { return empty ? 0 : maxX - minX; }
    double Height() const { return empty ? 0 : maxY - minY; }
};

struct PlotCurve
{
    std::vector<double> x;
    std::vector<double> y;
    Extents extents; // before the time stretch
    int vertical = 0;
    Horizontal horizontal = Horizontal::Time;
};

struct PlotCurves
{
    PlotCurve curve1;
    PlotCurve curve2;
    bool hasCurve2 = false;
    bool overTime = false;
    // Drawing units per ms along a time axis (1 when not over time).
    double timeFactor = 1;
    bool cancelled = false;
};

// viewAspect: the view's width over its height.
PlotCurves BuildPlotCurves(const GatherSamples& samples, const PlotSelection& selection,
                           const CQuantityReader& reader, double viewAspect, std::stop_token stop = {});

// The stretch of a curve over time: its value range over its time range,
// times the view's aspect; 1 when the curve has no time range, and a flat
// curve counts as one unit high.
double TimeStretch(const Extents& extents, double viewAspect);
