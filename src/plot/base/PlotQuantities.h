#pragma once

#include "plot/base/GatherSamples.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// What a curve can show along its vertical and horizontal axes, and the value
// of each quantity at a sample in the plot's unit.

enum class PlotUnit
{
    Count,
    Millimetre,
};

// Counts per millimetre of motors 1 and 2.
struct AxisScales
{
    std::int32_t a = 1000;
    std::int32_t b = 1000;
};

// The vertical lists: 19 quantities, by index.
inline constexpr int kVerticalCount = 19;
namespace Vertical {
inline constexpr int kCmdPos1 = 0;
inline constexpr int kActPos1 = 1;
inline constexpr int kDesVel1 = 2;
inline constexpr int kActVel1 = 3;
inline constexpr int kDesAcc1 = 4;
inline constexpr int kActAcc1 = 5;
inline constexpr int kFolErr1 = 6;
inline constexpr int kCmdPos2 = 7;
inline constexpr int kActPos2 = 8;
inline constexpr int kDesVel2 = 9;
inline constexpr int kActVel2 = 10;
inline constexpr int kDesAcc2 = 11;
inline constexpr int kActAcc2 = 12;
inline constexpr int kFolErr2 = 13;
inline constexpr int kPathDesVel = 14;
inline constexpr int kPathActVel = 15;
inline constexpr int kPathDesAcc = 16;
inline constexpr int kPathActAcc = 17;
inline constexpr int kTrackErr = 18;
} // namespace Vertical

// Horizontal axis 1 lists all five; horizontal axis 2 the four positions
// (its index is one less).
enum class Horizontal
{
    Time,
    CmdPos1,
    ActPos1,
    CmdPos2,
    ActPos2,
};
inline constexpr int kHorizontal1Count = 5;
inline constexpr int kHorizontal2Count = 4;

enum class QuantityKind
{
    Time,
    Position,
    Velocity,
    Acceleration,
};

// Millimetres need both axis scales: a scale of 0 (a header or an axis
// definition without digits) would make every value infinite, so the plot
// is then drawn in counts (and the caller says so).
PlotUnit UsableUnit(PlotUnit wanted, AxisScales scales);

std::string_view VerticalName(int index);
std::string_view HorizontalName(Horizontal quantity);
QuantityKind VerticalKind(int index);
QuantityKind HorizontalKind(Horizontal quantity);
// "ms", "count", "mm", "count/s", "mm/s", "count/s^2", "mm/s^2".
std::string_view UnitName(QuantityKind kind, PlotUnit unit);

// The delays in samples while "Use Phase" is on: the actual value read
// beside the command of sample i is the one of sample i - lag, so the
// negative delay of an actual that follows late reads a later sample.
struct SampleLag
{
    bool active = false;
    long axis1 = 0;
    long axis2 = 0;
};

// Samples per delay, rounded half away from zero: the lag of a delay in ms at
// the spacing of the first two samples (0 with fewer than two samples or a
// spacing that gives no finite lag).
long LagInSamples(const GatherSamples& samples, double delayMs);

class CQuantityReader
{
public:
    CQuantityReader(const GatherSamples& samples, PlotUnit unit, AxisScales scales, SampleLag lag = {});

    // shiftActualPositions: the second curve of a plot over time shows the
    // actual positions lag-corrected too.
    double VerticalValue(int index, std::size_t i, bool shiftActualPositions = false) const;
    double HorizontalValue(Horizontal quantity, std::size_t i) const;

private:
    double Motor1(double value) const { return m_unit == PlotUnit::Millimetre ? value / m_scales.a : value; }
    double Motor2(double value) const { return m_unit == PlotUnit::Millimetre ? value / m_scales.b : value; }
    double Path(double a, double b) const;
    bool Shifted(std::size_t i, long lag, std::size_t& shifted) const;
    double At(Channel c, std::size_t i) const { return m_samples[c][i]; }
    double At(Derived d, std::size_t i) const { return m_samples[d][i]; }

    const GatherSamples& m_samples;
    PlotUnit m_unit;
    AxisScales m_scales;
    SampleLag m_lag;
};
