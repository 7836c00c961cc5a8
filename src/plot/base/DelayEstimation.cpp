#include "plot/base/DelayEstimation.h"

#include <cmath>
#include <cstddef>

namespace {

constexpr long kRun = 70;

// The sums of one axis over the runs that hold.
struct AxisRun
{
    double sum = 0;
    long count = 0;
    long length = 0;

    bool Complete() const { return length == kRun; }
};

struct AxisView
{
    const std::vector<double>& cmd;
    const std::vector<double>& act;
    const std::vector<double>& cmdVel;
    const std::vector<double>& actVel;

    // The error the runs are held against: command minus actual.
    double Lag(std::size_t j) const { return cmd[j] - act[j]; }
    // What the delay sums: actual minus command.
    double Following(std::size_t j) const { return act[j] - cmd[j]; }
};

bool Moving(const AxisView& axis, std::size_t s)
{
    return axis.actVel[s] + axis.cmdVel[s] != 0 && axis.act[s] - axis.cmd[s] != 0;
}

// One sample j of the run that starts at s: it extends the run while the lag
// stays within 1 % of the lag just before the start and both positions move.
void Extend(AxisRun& run, const AxisView& axis, std::size_t s, std::size_t j, std::size_t n)
{
    if (run.Complete())
        return;
    const double reference = axis.Lag(s - 1);
    const bool holds = j < n && 0.99 * reference < axis.Lag(j) && axis.Lag(j) < 1.01 * reference &&
                       axis.cmd[j] != axis.cmd[j - 1] && axis.act[j] != axis.act[j - 1];
    if (!holds) {
        run.length = 0;
        return;
    }
    run.sum += axis.Following(j) / ((axis.actVel[j] + axis.cmdVel[j]) / 2);
    ++run.length;
    ++run.count;
}

double RoundedToThousandths(double value)
{
    return std::round(value * 1000.0) / 1000.0;
}

} // namespace

PhaseDelays EstimatePhaseDelays(const GatherSamples& samples)
{
    const std::size_t n = samples.Size();
    const AxisView axis1{samples[Channel::CmdPos1], samples[Channel::ActPos1], samples[Channel::CmdVel1],
                         samples[Channel::ActVel1]};
    const AxisView axis2{samples[Channel::CmdPos2], samples[Channel::ActPos2], samples[Channel::CmdVel2],
                         samples[Channel::ActVel2]};
    AxisRun run1;
    AxisRun run2;
    const std::size_t lo = n / 16 > 0 ? n / 16 : 1;
    const std::size_t hi = n - n / 16;
    for (std::size_t s = lo; s < hi; ++s) {
        if (run1.Complete() && run2.Complete())
            break; // nothing can change any more
        if (!Moving(axis1, s) || !Moving(axis2, s))
            continue;
        for (std::size_t j = s; j < s + kRun; ++j) {
            Extend(run1, axis1, s, j, n);
            Extend(run2, axis2, s, j, n);
        }
        if (!run1.Complete() && !run2.Complete()) {
            run1 = {};
            run2 = {};
        }
    }
    PhaseDelays delays{1000.0 * run1.sum / (run1.count != 0 ? run1.count : 1),
                       1000.0 * run2.sum / (run2.count != 0 ? run2.count : 1)};
    if (std::isnan(delays.axis2)) {
        delays = {};
    } else if (std::isnormal(delays.axis2)) {
        delays.axis1 = RoundedToThousandths(delays.axis1);
        delays.axis2 = RoundedToThousandths(delays.axis2);
    }
    // A delay no lag can be made of is no delay.
    if (!std::isfinite(delays.axis1))
        delays.axis1 = 0;
    if (!std::isfinite(delays.axis2))
        delays.axis2 = 0;
    return delays;
}
