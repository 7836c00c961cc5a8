/*
 * Names the plottable quantities and their units and computes each quantity's value at a sample.
 * CQuantityReader reads raw counts from the gathered channels and the derived accelerations. In
 * millimetres it divides motor 1 values by scale a and motor 2 values by scale b, and path
 * quantities combine the two axes as a Euclidean length. With an active lag, following errors, the
 * track error and, when asked, actual positions read the actual value from a shifted sample,
 * giving 0 where the shift leaves the samples.
 */
#include "plot/base/PlotQuantities.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

// The order must follow the Vertical indices, which VerticalName uses to index this table.
constexpr std::array<std::string_view, kVerticalCount> kVerticalNames = {
    "#1 CmdPos", "#1 ActPos", "#1 DesVel", "#1 ActVel", "#1 DesAcc", "#1 ActAcc", "#1 FolErr",
    "#2 CmdPos", "#2 ActPos", "#2 DesVel", "#2 ActVel", "#2 DesAcc", "#2 ActAcc", "#2 FolErr",
    "DesVel",    "ActVel",    "DesAcc",    "ActAcc",    "TrackErr"};

// The order must follow the Horizontal enumerators, which HorizontalName casts to an index.
constexpr std::array<std::string_view, kHorizontal1Count> kHorizontalNames = {
    "Time", "#1 CmdPos", "#1 ActPos", "#2 CmdPos", "#2 ActPos"};

// Rounds half away from zero; values that fit no long give 0 (no lag).
long RoundToLong(double value)
{
    const double rounded = std::round(value);
    // NaN, infinities (from a zero sample spacing) and values beyond int's range give 0, and the
    // int bound keeps the cast to long in range.
    if (!std::isfinite(rounded) || std::fabs(rounded) > static_cast<double>(std::numeric_limits<int>::max()))
        return 0;
    return static_cast<long>(rounded);
}

} // namespace

PlotUnit UsableUnit(PlotUnit wanted, AxisScales scales)
{
    // A scale of 0 would divide by zero in Motor1 or Motor2, so the plot falls back to counts.
    return scales.a == 0 || scales.b == 0 ? PlotUnit::Count : wanted;
}

std::string_view VerticalName(int index)
{
    // Indices out of range give an empty name rather than reading past the table.
    return index >= 0 && index < kVerticalCount ? kVerticalNames[static_cast<std::size_t>(index)] : "";
}

std::string_view HorizontalName(Horizontal quantity)
{
    return kHorizontalNames[static_cast<std::size_t>(quantity)];
}

QuantityKind VerticalKind(int index)
{
    // Everything that is not a velocity or acceleration, including the following errors, the track
    // error and unknown indices, counts as a position.
    switch (index) {
    case Vertical::kDesVel1:
    case Vertical::kActVel1:
    case Vertical::kDesVel2:
    case Vertical::kActVel2:
    case Vertical::kPathDesVel:
    case Vertical::kPathActVel:
        return QuantityKind::Velocity;
    case Vertical::kDesAcc1:
    case Vertical::kActAcc1:
    case Vertical::kDesAcc2:
    case Vertical::kActAcc2:
    case Vertical::kPathDesAcc:
    case Vertical::kPathActAcc:
        return QuantityKind::Acceleration;
    default:
        return QuantityKind::Position;
    }
}

QuantityKind HorizontalKind(Horizontal quantity)
{
    return quantity == Horizontal::Time ? QuantityKind::Time : QuantityKind::Position;
}

std::string_view UnitName(QuantityKind kind, PlotUnit unit)
{
    const bool mm = unit == PlotUnit::Millimetre;
    switch (kind) {
    case QuantityKind::Time:
        return "ms";
    case QuantityKind::Position:
        return mm ? "mm" : "count";
    case QuantityKind::Velocity:
        return mm ? "mm/s" : "count/s";
    case QuantityKind::Acceleration:
        return mm ? "mm/s^2" : "count/s^2";
    }
    // Reached only for a kind outside the enumerators.
    return "";
}

long LagInSamples(const GatherSamples& samples, double delayMs)
{
    // With fewer than two samples there is no spacing to divide by.
    if (samples.Size() < 2)
        return 0;
    const auto& t = samples[Channel::Time];
    // A delay of 12.5 ms at 5 ms spacing gives round(2.5) = 3; -12.5 ms gives -3.
    return RoundToLong(delayMs / (t[1] - t[0]));
}

CQuantityReader::CQuantityReader(const GatherSamples& samples, PlotUnit unit, AxisScales scales,
                                 SampleLag lag)
    : m_samples(samples), m_unit(unit), m_scales(scales), m_lag(lag)
{
}

double CQuantityReader::Path(double a, double b) const
{
    // Each component is scaled by its own motor before the length is taken, so in millimetres the
    // path combines both scales.
    const double pa = Motor1(a);
    const double pb = Motor2(b);
    return std::sqrt(pa * pa + pb * pb);
}

bool CQuantityReader::Shifted(std::size_t i, long lag, std::size_t& shifted) const
{
    // i = 10 with lag -3 reads sample 13; i = 1 with lag 3 gives -2, which is outside, so the
    // result is false.
    const long long index = static_cast<long long>(i) - lag;
    if (index < 0 || index >= static_cast<long long>(m_samples.Size()))
        return false;
    shifted = static_cast<std::size_t>(index);
    return true;
}

double CQuantityReader::VerticalValue(int index, std::size_t i, bool shiftActualPositions) const
{
    std::size_t j1 = i;
    std::size_t j2 = i;
    // Both shifted indices are computed up front; each case uses only the one for its own axis.
    if (m_lag.active) {
        const bool in1 = Shifted(i, m_lag.axis1, j1);
        const bool in2 = Shifted(i, m_lag.axis2, j2);
        switch (index) {
        case Vertical::kFolErr1:
            return in1 ? Motor1(At(Channel::ActPos1, j1) - At(Channel::CmdPos1, i)) : 0.0;
        case Vertical::kFolErr2:
            return in2 ? Motor2(At(Channel::ActPos2, j2) - At(Channel::CmdPos2, i)) : 0.0;
        case Vertical::kTrackErr:
            // Both axes by the first axis's delay: the path is read at one moment.
            return in1 ? Path(At(Channel::ActPos1, j1) - At(Channel::CmdPos1, i),
                              At(Channel::ActPos2, j1) - At(Channel::CmdPos2, i))
                       : 0.0;
        // Actual positions are shifted only when asked; otherwise they break out to the plain
        // reading below, as every quantity without a shifted case does.
        case Vertical::kActPos1:
            if (shiftActualPositions)
                return in1 ? Motor1(At(Channel::ActPos1, j1)) : 0.0;
            break;
        case Vertical::kActPos2:
            if (shiftActualPositions)
                return in2 ? Motor2(At(Channel::ActPos2, j2)) : 0.0;
            break;
        default:
            break;
        }
    }
    // These are the unshifted readings, used when the lag is off and for the quantities the lag
    // does not touch.
    switch (index) {
    case Vertical::kCmdPos1:
        return Motor1(At(Channel::CmdPos1, i));
    case Vertical::kActPos1:
        return Motor1(At(Channel::ActPos1, i));
    case Vertical::kDesVel1:
        return Motor1(At(Channel::CmdVel1, i));
    case Vertical::kActVel1:
        return Motor1(At(Channel::ActVel1, i));
    case Vertical::kDesAcc1:
        return Motor1(At(Derived::CmdAcc1, i));
    case Vertical::kActAcc1:
        return Motor1(At(Derived::ActAcc1, i));
    case Vertical::kFolErr1:
        return Motor1(At(Channel::ActPos1, i) - At(Channel::CmdPos1, i));
    case Vertical::kCmdPos2:
        return Motor2(At(Channel::CmdPos2, i));
    case Vertical::kActPos2:
        return Motor2(At(Channel::ActPos2, i));
    case Vertical::kDesVel2:
        return Motor2(At(Channel::CmdVel2, i));
    case Vertical::kActVel2:
        return Motor2(At(Channel::ActVel2, i));
    case Vertical::kDesAcc2:
        return Motor2(At(Derived::CmdAcc2, i));
    case Vertical::kActAcc2:
        return Motor2(At(Derived::ActAcc2, i));
    case Vertical::kFolErr2:
        return Motor2(At(Channel::ActPos2, i) - At(Channel::CmdPos2, i));
    case Vertical::kPathDesVel:
        // Path values come from Path, so they are never negative.
        return Path(At(Channel::CmdVel1, i), At(Channel::CmdVel2, i));
    case Vertical::kPathActVel:
        return Path(At(Channel::ActVel1, i), At(Channel::ActVel2, i));
    case Vertical::kPathDesAcc:
        return Path(At(Derived::CmdAcc1, i), At(Derived::CmdAcc2, i));
    case Vertical::kPathActAcc:
        return Path(At(Derived::ActAcc1, i), At(Derived::ActAcc2, i));
    case Vertical::kTrackErr:
        return Path(At(Channel::ActPos1, i) - At(Channel::CmdPos1, i),
                    At(Channel::ActPos2, i) - At(Channel::CmdPos2, i));
    // Unknown indices read as 0.
    default:
        return 0.0;
    }
}

double CQuantityReader::HorizontalValue(Horizontal quantity, std::size_t i) const
{
    switch (quantity) {
    case Horizontal::Time:
        return At(Channel::Time, i);
    case Horizontal::CmdPos1:
        return Motor1(At(Channel::CmdPos1, i));
    case Horizontal::ActPos1:
        return Motor1(At(Channel::ActPos1, i));
    case Horizontal::CmdPos2:
        return Motor2(At(Channel::CmdPos2, i));
    case Horizontal::ActPos2:
        return Motor2(At(Channel::ActPos2, i));
    }
    // Reached only for a value outside the enumerators.
    return 0.0;
}
