/*
 * Checks the link's call observer, which records after each exchange whether the controller
 * answered. Each library status is mapped to answered, not answered, or no report at all. Every
 * guarded operation reports exactly once, and calls that end without traffic, whether offline or
 * on a closed link, report nothing. The recording observer only appends each outcome to a vector,
 * and the tests clear that vector before each case.
 */
#include "link/LinkCallObserver.h"
#include "tests/link/LinkTestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace {

class RecordingCallObserver : public ILinkCallObserver
{
public:
    void OnCallOutcome(bool answered) override { outcomes.push_back(answered); }
    std::vector<bool> outcomes;
};

class ControllerLinkCallObserver : public ScriptedLinkTest
{
protected:
    void SetUp() override
    {
        OpenLink();
        link.SetCallObserver(recorder);
    }

    std::shared_ptr<RecordingCallObserver> recorder = std::make_shared<RecordingCallObserver>();
    // Declared after `recorder`, so it binds to the object that pointer already owns.
    RecordingCallObserver& observer = *recorder;
};

TEST_F(ControllerLinkCallObserver, ReportsWhetherTheControllerAnsweredByStatus)
{
    struct Case
    {
        int status;
        std::optional<bool> reported;
    };
    // A refusal still counts as answered, since the controller replied. Argument and size errors
    // give no report (nullopt).
    const Case cases[] = {
        {VEK_OK, true},          {VEK_E_REFUSED, true},     {VEK_E_TIMEOUT, false},
        {VEK_E_IO, false},       {VEK_E_NOT_OPEN, false},   {VEK_E_CONNECT, false},
        {VEK_E_PROTOCOL, false}, {VEK_E_ARG, std::nullopt}, {VEK_E_TOOBIG, std::nullopt},
    };
    for (const Case& c : cases) {
        observer.outcomes.clear();
        vek.SetReply("P1", "0", c.status);
        std::string reply;
        link.Query("P1", reply);
        if (c.reported)
            EXPECT_EQ(observer.outcomes, std::vector<bool>{*c.reported}) << "status " << c.status;
        else
            EXPECT_TRUE(observer.outcomes.empty()) << "status " << c.status;
    }
}

TEST_F(ControllerLinkCallObserver, EveryExchangeIsReportedOnce)
{
    for (const LinkOperation& operation : AllLinkOperations()) {
        if (!operation.guarded)
            continue;
        observer.outcomes.clear();
        operation.run(link);
        EXPECT_EQ(observer.outcomes.size(), 1u) << operation.name;
    }
}

TEST_F(ControllerLinkCallObserver, CallsSettledWithoutTrafficAreNotReported)
{
    // One query runs while offline and one after the link is closed. Neither may report, although
    // a timeout is scripted.
    vek.SetReply("P1", "", VEK_E_TIMEOUT);
    std::string reply;
    link.SetOffline();
    link.Query("P1", reply);
    link.ClearOffline();
    link.Close();
    link.Query("P1", reply);
    EXPECT_TRUE(observer.outcomes.empty());
}

} // namespace
