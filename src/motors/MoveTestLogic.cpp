/*
 * Runs the move test without any window. For each repetition, RunMoveTest sends every enabled row
 * to its start point and waits until each is in position, pauses, then does the same with the end
 * points. Pauses and time come from the GantryPacer, where a failed wait means stop. Progress
 * leaves through the MoveTestReport callbacks, each called only if it is set.
 */
#include "motors/MoveTestLogic.h"

#include "app/base/DecimalText.h"
#include "link/ControllerLink.h"
#include "link/ControllerQueries.h"

int32_t MoveTestPause(int32_t intervalMs, bool random, int draw)
{
    if (!random)
        return intervalMs;
    // The 64-bit product keeps draw times interval from overflowing. For example, interval 500
    // with draw 37 gives 37 * 500 / 100 = 185 ms.
    return static_cast<int32_t>(static_cast<int64_t>(draw % 100) * intervalMs / 100);
}

namespace {

enum class Arrival
{
    InPosition,
    Stopped,
    TimedOut,
};

// M<n>05 asked again and again without pause, as the controller answers it
// at once; more than 10 s without success is a timeout.
Arrival WaitInPosition(CControllerLink& link, int32_t motor, const GantryPacer& pacer)
{
    const int64_t start = pacer.nowMs();
    const std::string query = "M" + std::to_string(motor) + "05";
    for (;;) {
        // Any nonzero number in the reply counts as in position.
        if (ReadDecimalInt(AskController(link, query, 255)) != 0)
            return Arrival::InPosition;
        // wait(0) adds no pause, but it lets a stop request end the polling.
        if (!pacer.wait(0))
            return Arrival::Stopped;
        // Counts from before the first query; the wait must exceed kInPositionTimeoutMs (10000
        // ms).
        if (pacer.nowMs() - start > kInPositionTimeoutMs)
            return Arrival::TimedOut;
    }
}

// One half of a repetition: send the moves, then wait for every motor.
MoveTestResult MoveRows(CControllerLink& link, const MoveTestSettings& settings, const GantryPacer& pacer,
                        const MoveTestReport& report, bool toStart)
{
    // Every move is sent before any waiting, so the enabled motors travel together. Move replies
    // are not checked.
    for (const MoveTestRow& row : settings.rows)
        if (toStart ? row.startEnabled : row.endEnabled) {
            std::string reply;
            link.Query("#" + std::to_string(row.motor) + "J=" + std::to_string(toStart ? row.start : row.end),
                       reply, 255);
        }
    // A 5 ms pause before polling, which also ends the half if a stop was requested.
    if (!pacer.wait(5))
        return MoveTestResult::Stopped;
    for (const MoveTestRow& row : settings.rows) {
        if (!(toStart ? row.startEnabled : row.endEnabled))
            continue;
        // Motors are waited for in row order. A stop or timeout on one ends the half without
        // waiting for the rest.
        switch (WaitInPosition(link, row.motor, pacer)) {
        case Arrival::InPosition:
            break;
        case Arrival::Stopped:
            return MoveTestResult::Stopped;
        case Arrival::TimedOut:
            // The "#<n>V" query is sent only when a timedOut callback is set.
            if (report.timedOut)
                report.timedOut(row.motor, toStart ? row.start : row.end,
                                AskController(link, "#" + std::to_string(row.motor) + "V", 255));
            return MoveTestResult::TimedOut;
        }
    }
    return MoveTestResult::Completed;
}

} // namespace

MoveTestResult RunMoveTest(CControllerLink& link, const MoveTestSettings& settings, const GantryPacer& pacer,
                           const std::function<int()>& draw, const MoveTestReport& report)
{
    // With zero or negative repetitions, the loop never runs and the result is Completed with no
    // move sent.
    for (int32_t k = 1; k <= settings.repetitions; ++k) {
        if (report.repetition)
            report.repetition(k);
        if (const auto result = MoveRows(link, settings, pacer, report, true);
            result != MoveTestResult::Completed)
            return result;
        const int32_t pause =
            MoveTestPause(settings.intervalMs, settings.random, settings.random ? draw() : 0);
        if (report.pause)
            report.pause(pause);
        if (!pacer.wait(pause))
            return MoveTestResult::Stopped;
        if (const auto result = MoveRows(link, settings, pacer, report, false);
            result != MoveTestResult::Completed)
            return result;
    }
    return MoveTestResult::Completed;
}
