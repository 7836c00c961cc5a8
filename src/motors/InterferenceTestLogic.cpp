/*
 * Computes the step positions for one direction of the interference test, converts millimetres to
 * controller counts and drives the whole test over a controller link. RunInterferenceTest builds
 * the position list once. Each repetition then approaches the initial position through its
 * start-skip point, visits every position forward, approaches the target through its end-skip
 * point and visits the positions backward. Each move asks the controller for the axis scale, sends
 * a "J=" target and polls a status reply until it reads nonzero. A false result from any pacer
 * wait ends the run as Stopped.
 */
#include "motors/InterferenceTestLogic.h"

#include "app/base/DecimalText.h"
#include "link/ControllerLink.h"
#include "link/ControllerQueries.h"

#include <cmath>
#include <limits>
#include <string>

std::vector<double> InterferenceStepPositions(double initial, double target, double step)
{
    // A zero step would never advance and a non-finite input gives no usable count, so both yield
    // an empty list, which the caller reports as Refused.
    if (step == 0.0 || !std::isfinite(step) || !std::isfinite(initial) || !std::isfinite(target))
        return {};
    // Example: initial 0, target 200, step 20 gives ceil(10) + 1 = 11 positions; step 30 gives
    // ceil(6.67) + 1 = 8, the last one clamped to 200.
    const double count = std::ceil(std::abs(target - initial) / std::abs(step)) + 1.0;
    // The negated form also rejects an infinite count, which a difference that overflows would
    // produce.
    if (!(count <= static_cast<double>(kMaxInterferencePositions)))
        return {};
    std::vector<double> positions;
    for (std::size_t j = 0; j < static_cast<std::size_t>(count); ++j) {
        const double offset = static_cast<double>(j) * step;
        // With a step pointing away from the target, even offset 0 counts as passing, so every
        // position becomes the target; with initial equal to target the single position is the
        // initial one.
        const bool passes = step > 0 ? offset > target - initial : target - initial > offset;
        positions.push_back(passes ? target : initial + offset);
    }
    return positions;
}

std::optional<int32_t> MoveTargetCounts(double millimetres, int32_t scale)
{
    // Rounds by adding 0.5 and truncating toward zero: scale 1000 and 12.3456 mm give
    // trunc(12346.1) = 12346, while -0.0004 mm gives trunc(0.1) = 0.
    const double counts = std::trunc(static_cast<double>(scale) * millimetres + 0.5);
    // The range check runs in double before the cast, because converting an out-of-range or
    // non-finite double to int32_t is undefined.
    if (!std::isfinite(counts) || counts < std::numeric_limits<int32_t>::min() ||
        counts > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(counts);
}

namespace {

// Holds references to the caller's link, settings, pacer and callback, so it must not outlive the
// RunInterferenceTest call that creates it.
class CInterferenceRun
{
public:
    CInterferenceRun(CControllerLink& link, const InterferenceSettings& settings, const GantryPacer& pacer,
                     const std::function<void(int32_t)>& visited)
        : m_link(link), m_settings(settings), m_pacer(pacer), m_visited(visited)
    {
    }

    // False when a stop was asked for.
    bool MoveTo(double millimetres)
    {
        const std::string motor = std::to_string(m_settings.motor);
        // The reply to "#<motor>->" is searched for the axis scale, with 1000 used when none is
        // found; it is asked again on every move.
        const int32_t scale = AxisScaleInReply(AskController(m_link, "#" + motor + "->", 255)).value_or(1000);
        const auto counts = MoveTargetCounts(millimetres, scale);
        if (!counts)
            return true; // beyond the counts: not sent, the next step goes on
        // The callback sees the counts before the "J=" command goes out, so the log matches every
        // target actually sent.
        if (m_visited)
            m_visited(*counts);
        std::string reply;
        m_link.Query("#" + motor + "J=" + std::to_string(*counts), reply, 255);
        // Polls the "M<motor>05" reply every 100 ms until it reads nonzero; a stop during one of
        // these waits ends the move without waiting for the motor.
        for (;;) {
            if (ReadDecimalInt(AskController(m_link, "M" + motor + "05", 255)) != 0)
                return true;
            if (!m_pacer.wait(100))
                return false;
        }
    }

    bool PauseAtStep()
    {
        // The pause is cut into ten waits so a stop is noticed within a tenth of it; 3500 ms gives
        // ten 350 ms slices, and integer division drops any remainder below 10 ms.
        for (int slice = 0; slice < 10; ++slice)
            if (!m_pacer.wait(m_settings.pauseMs / 10))
                return false;
        return true;
    }

    // The zero wait lets a pending stop end the run before any command is sent.
    bool Visit(double position) { return m_pacer.wait(0) && MoveTo(position) && PauseAtStep(); }

    bool Approach(double skipTo, double position)
    {
        // The one-second rest separates the move to the skip point from the move to the real
        // position, so each end is reached from the skip point.
        return m_pacer.wait(0) && MoveTo(skipTo) && m_pacer.wait(1000) && m_pacer.wait(0) && MoveTo(position);
    }

private:
    CControllerLink& m_link;
    const InterferenceSettings& m_settings;
    const GantryPacer& m_pacer;
    const std::function<void(int32_t)>& m_visited;
};

} // namespace

InterferenceResult RunInterferenceTest(CControllerLink& link, const InterferenceSettings& settings,
                                       const GantryPacer& pacer,
                                       const std::function<void(int32_t counts)>& visited)
{
    const std::vector<double> positions =
        InterferenceStepPositions(settings.initial, settings.target, settings.step);
    if (positions.empty())
        return InterferenceResult::Refused;
    CInterferenceRun run(link, settings, pacer, visited);
    for (int32_t repetition = 0; repetition < settings.repetitions; ++repetition) {
        // With the default settings, start skip 0 makes this a move to 0 mm and then 0 mm again,
        // while the end skip of -2 below moves to 198 mm before 200 mm.
        if (!run.Approach(settings.initial + settings.startSkip, settings.initial))
            return InterferenceResult::Stopped;
        for (double position : positions)
            if (!run.Visit(position))
                return InterferenceResult::Stopped;
        if (!run.Approach(settings.target + settings.endSkip, settings.target))
            return InterferenceResult::Stopped;
        // The target is visited twice: last on the forward pass and, after the end approach, first
        // on the return pass.
        for (auto it = positions.rbegin(); it != positions.rend(); ++it)
            if (!run.Visit(*it))
                return InterferenceResult::Stopped;
    }
    return InterferenceResult::Completed;
}
