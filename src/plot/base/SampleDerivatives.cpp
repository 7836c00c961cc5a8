/*
 * Turns sampled velocities into accelerations by finite differences, scaling rates over times in
 * ms to rates per second. t must hold at least as many samples as q. Example: q going from 10 to
 * 12 while t goes from 0 to 4 ms gives (2 / 4) * 1000 = 500 per second.
 */
#include "plot/base/SampleDerivatives.h"

#include <cstddef>

void DerivePerSecond(std::span<const double> t, std::span<const double> q, std::vector<double>& out)
{
    const std::size_t n = q.size();
    out.resize(n);
    if (n < 2) {
        if (n == 1)
            out[0] = 0;
        return;
    }
    for (std::size_t i = 0; i + 1 < n; ++i)
        out[i] = (q[i + 1] - q[i]) / (t[i + 1] - t[i]) * 1000.0;
    // This is the same difference as the one before it, so the last value repeats out[n - 2].
    out[n - 1] = (q[n - 1] - q[n - 2]) / (t[n - 1] - t[n - 2]) * 1000.0;
}

void DeriveAccelerations(GatherSamples& samples)
{
    const auto& t = samples[Channel::Time];
    DerivePerSecond(t, samples[Channel::CmdVel1], samples[Derived::CmdAcc1]);
    DerivePerSecond(t, samples[Channel::ActVel1], samples[Derived::ActAcc1]);
    DerivePerSecond(t, samples[Channel::CmdVel2], samples[Derived::CmdAcc2]);
    DerivePerSecond(t, samples[Channel::ActVel2], samples[Derived::ActAcc2]);
}
