/*
 * Checks the link health state machine by feeding it timed events and comparing the state and the
 * returned change flag after each one. It also checks when the last good reply was recorded and
 * how the reconnect back-off grows and resets. Each Scenario row is a list of Steps, and Feed
 * turns each Step's Event into one CLinkHealth call and passes back that call's result. Every test
 * builds its own CLinkHealth from the shared kTiming, so no state carries over between tests.
 */
#include "link/LinkHealth.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Millis = CLinkHealth::Millis;
using S = ELinkState;

// Each value selects one CLinkHealth call in Feed. ReconnectOpened and ReconnectFailed both go to
// OnReconnectFinished, with true and false.
enum class Event
{
    Reply,
    Failure,
    Offline,
    ReconnectStart,
    ReconnectOpened,
    ReconnectFailed
};

// One row of a scenario: an event at a time, plus the state and change flag expected right after
// it.
struct Step
{
    // Turned into Millis by Feed, so 100 means 100 ms on the health object's clock, not wall time.
    int at; // ms
    Event event;
    S state; // expected after the event
    // The expected return of the call: true only when that event moved the state. A repeated Reply
    // while Connected expects false.
    bool changed;
};

struct Scenario
{
    std::string name;
    std::vector<Step> steps;
};

// gtest prints a parameter through this overload in failure output, so a failing row shows its
// scenario name rather than raw bytes.
void PrintTo(const Scenario& scenario, std::ostream* out)
{
    *out << scenario.name;
}

// Returns exactly what the chosen CLinkHealth call returns, so the test can compare it with
// Step::changed.
bool Feed(CLinkHealth& health, const Step& step)
{
    const Millis now{step.at};
    switch (step.event) {
    case Event::Reply:
        return health.OnReply(now);
    case Event::Failure:
        return health.OnFailure(now);
    case Event::Offline:
        return health.OnOffline(now);
    case Event::ReconnectStart:
        return health.OnReconnectStarted(now);
    case Event::ReconnectOpened:
        return health.OnReconnectFinished(true, now);
    case Event::ReconnectFailed:
        return health.OnReconnectFinished(false, now);
    }
    // Reached only for an Event value outside the named ones, because the switch returns for each
    // named value.
    return false;
}

// The tests bear out what these values do. Two failures in a row give NotAnswering, and the retry
// interval starts at 1000 ms and doubles up to 4000 ms.
const CLinkHealth::Timing kTiming{2, Millis{1000}, Millis{4000}};

class LinkHealthStates : public testing::TestWithParam<Scenario>
{
};

TEST_P(LinkHealthStates, EachEventLeadsToItsStateAndReportsOnlyChanges)
{
    // A new object starts Offline. FailuresWhileOfflineChangeNothing expects Offline before any
    // reply, and the back-off test relies on the same start.
    CLinkHealth health(kTiming);
    for (size_t i = 0; i < GetParam().steps.size(); ++i) {
        const Step& step = GetParam().steps[i];
        const bool changed = Feed(health, step);
        // The step index in the message shows which row of a long scenario went wrong.
        EXPECT_EQ(health.State(), step.state) << "step " << i;
        EXPECT_EQ(changed, step.changed) << "step " << i;
    }
}

// The last argument names each instantiated test after Scenario::name, so names must stay unique
// and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, LinkHealthStates,
    testing::Values(
        Scenario{"FirstReplyConnects",
                 {{0, Event::Reply, S::Connected, true}, {100, Event::Reply, S::Connected, false}}},
        Scenario{"OneFailureIsNotEnough",
                 {{0, Event::Reply, S::Connected, true},
                  {100, Event::Failure, S::Connected, false},
                  {200, Event::Reply, S::Connected, false},
                  {300, Event::Failure, S::Connected, false}}},
        Scenario{"ConsecutiveFailuresMeanNotAnswering",
                 {{0, Event::Reply, S::Connected, true},
                  {100, Event::Failure, S::Connected, false},
                  {200, Event::Failure, S::NotAnswering, true},
                  {300, Event::Failure, S::NotAnswering, false},
                  {400, Event::Reply, S::Connected, true}}},
        Scenario{"FailuresWhileOfflineChangeNothing",
                 {{0, Event::Failure, S::Offline, false}, {100, Event::Failure, S::Offline, false}}},
        Scenario{"SwitchedOffline",
                 {{0, Event::Reply, S::Connected, true}, {100, Event::Offline, S::Offline, true}}},
        Scenario{"ReconnectFromOfflineThatFailsStaysOffline",
                 {{0, Event::ReconnectStart, S::Reconnecting, true},
                  {100, Event::ReconnectFailed, S::Offline, true}}},
        Scenario{"ReconnectAfterLossThatFailsIsStillNotAnswering",
                 {{0, Event::Reply, S::Connected, true},
                  {100, Event::Failure, S::Connected, false},
                  {200, Event::Failure, S::NotAnswering, true},
                  {300, Event::ReconnectStart, S::Reconnecting, true},
                  {400, Event::ReconnectFailed, S::NotAnswering, true}}},
        Scenario{"RepliesDuringReconnectWaitForItsOutcome",
                 {{0, Event::ReconnectStart, S::Reconnecting, true},
                  {100, Event::Reply, S::Reconnecting, false},
                  {200, Event::ReconnectOpened, S::Connected, true}}}),
    [](const testing::TestParamInfo<Scenario>& info) { return info.param.name; });

TEST(LinkHealth, LastGoodReplyIsTheTimeOfTheLastAnswer)
{
    CLinkHealth health(kTiming);
    // Before any reply there is no time to report, so the optional is empty rather than zero.
    EXPECT_FALSE(health.LastGoodReply().has_value());
    health.OnReply(Millis{500});
    health.OnFailure(Millis{900});
    health.OnFailure(Millis{1300});
    // The failures at 900 and 1300 ms do not move the last good reply off 500 ms.
    EXPECT_EQ(health.LastGoodReply(), Millis{500});
}

TEST(LinkHealth, RetriesBackOffUpToTheLimitAndResetOnSuccess)
{
    CLinkHealth health(kTiming);
    // Offline from the start: the first retry waits the first interval.
    EXPECT_FALSE(health.IsRetryDue(Millis{999}));
    // Starting Offline counts as lost at time 0, so the first retry falls due exactly at 1000 ms
    // and not at 999.
    EXPECT_TRUE(health.IsRetryDue(Millis{1000}));

    struct Attempt
    {
        int at;
        int nextInterval;
    };
    // Each failed attempt ends 10 ms after it starts and sets the next wait from that end. An
    // attempt at 1000 waits 2000 ms, so it is due at 3010. One at 3000 waits 4000 ms. One at 7000
    // stays at the 4000 ms cap.
    for (const Attempt attempt : {Attempt{1000, 2000}, Attempt{3000, 4000}, Attempt{7000, 4000}}) {
        health.OnReconnectStarted(Millis{attempt.at});
        // While an attempt is open no retry is ever due, however late the clock reads.
        EXPECT_FALSE(health.IsRetryDue(Millis{attempt.at + 100'000})) << "never while reconnecting";
        health.OnReconnectFinished(false, Millis{attempt.at + 10});
        EXPECT_EQ(health.RetryInterval(), Millis{attempt.nextInterval});
        EXPECT_FALSE(health.IsRetryDue(Millis{attempt.at + 10 + attempt.nextInterval - 1}));
        EXPECT_TRUE(health.IsRetryDue(Millis{attempt.at + 10 + attempt.nextInterval}));
    }

    // A successful reconnect puts the interval back to the first 1000 ms, and while Connected
    // nothing is due.
    health.OnReconnectStarted(Millis{20'000});
    health.OnReconnectFinished(true, Millis{20'010});
    EXPECT_EQ(health.RetryInterval(), Millis{1000});
    EXPECT_FALSE(health.IsRetryDue(Millis{60'000})) << "no retries while connected";

    // Lost again: retry one first interval after it was noticed.
    health.OnFailure(Millis{30'000});
    // The second failure makes the state NotAnswering at 30100 ms, which starts the wait. The
    // first retry is then due at 30100 + 1000 = 31100.
    health.OnFailure(Millis{30'100});
    ASSERT_EQ(health.State(), S::NotAnswering);
    EXPECT_FALSE(health.IsRetryDue(Millis{31'099}));
    EXPECT_TRUE(health.IsRetryDue(Millis{31'100}));
}

TEST(LinkHealth, AnAnswerResetsTheBackOff)
{
    CLinkHealth health(kTiming);
    health.OnReconnectStarted(Millis{0});
    health.OnReconnectFinished(false, Millis{10});
    // One failed attempt has doubled the interval to 2000 ms. A plain reply resets it to 1000 ms
    // even without a reconnect.
    ASSERT_EQ(health.RetryInterval(), Millis{2000});
    health.OnReply(Millis{100});
    EXPECT_EQ(health.RetryInterval(), Millis{1000});
}

} // namespace
