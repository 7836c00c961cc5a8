// Two things a commissioning engineer sets up on a machine and then sees in
// the motion: a gantry pair, whose follow axis moves with its principal, and
// a compensation table, which moves where a motor reports it stands.
#include "SimTestSupport.h"
#include "vek/vek.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

class SimMachine : public ::testing::Test
{
protected:
    SimMachine() : m_controller(simtest::MakeController()) {}

    std::string Run(const std::string& command) { return m_controller->Execute(command); }
    double Position(int motor)
    {
        return std::strtod(Run("#" + std::to_string(motor) + "P").c_str(), nullptr);
    }
    void Steps(int periods)
    {
        for (int i = 0; i < periods; ++i)
            m_controller->Motion().Step();
    }
    bool Settle() { return m_controller->Motion().Settle(200000); }
    void PairGantry(int principal, int follow)
    {
        for (const std::string& command :
             {"I" + std::to_string(principal) + "16=1", "I" + std::to_string(follow) + "16=2",
              "I" + std::to_string(principal) + "17=" + std::to_string(follow),
              "I" + std::to_string(follow) + "17=" + std::to_string(principal)})
            ASSERT_FALSE(Run(command).starts_with("Unrecognized")) << command;
    }
    int Download(const std::string& data) { return m_controller->DownloadData(data, {}); }

    std::unique_ptr<sim::CSimController> m_controller;
};

TEST_F(SimMachine, FollowAxisTracksItsPrincipalDuringAJogAndAStep)
{
    PairGantry(1, 2);
    Run("#1J+");
    Steps(300);
    EXPECT_GT(Position(1), 1000);
    EXPECT_NEAR(Position(2), Position(1), 2000); // within the servo lag of a moving axis
    Run("#1J/");
    ASSERT_TRUE(Settle());
    EXPECT_NEAR(Position(2), Position(1), 1.0);

    Run("#1J:-5000");
    ASSERT_TRUE(Settle());
    EXPECT_NEAR(Position(2), Position(1), 1.0);
}

TEST_F(SimMachine, OnlyAConsistentPairFollows)
{
    struct Case
    {
        const char* name;
        const char* commands[4];
    };
    const Case cases[] = {
        {"follow names another partner", {"I116=1", "I216=2", "I117=2", "I217=3"}},
        {"principal without role", {"I116=0", "I216=2", "I117=2", "I217=1"}},
        {"follow without role", {"I116=1", "I216=0", "I117=2", "I217=1"}},
        {"partner beyond any motor number", {"I116=1", "I216=2", "I117=8.9e100", "I217=1"}},
    };
    for (const Case& c : cases) {
        m_controller = simtest::MakeController();
        for (const char* command : c.commands)
            Run(command);
        Run("#1J=3000");
        ASSERT_TRUE(Settle());
        EXPECT_NEAR(Position(1), 3000, 1.0) << c.name;
        EXPECT_NEAR(Position(2), 0, 1.0) << c.name;
    }
}

TEST_F(SimMachine, AKilledOrSelfMovingFollowAxisDoesNotFollow)
{
    PairGantry(3, 4);
    Run("#4K");
    Run("#3J=2000");
    ASSERT_TRUE(Settle());
    EXPECT_NEAR(Position(4), 0, 1.0);
    // Closing its loop again ("J/") makes it follow from where it stands.
    Run("#4J/");
    Run("#3J=3000");
    ASSERT_TRUE(Settle());
    EXPECT_NEAR(Position(4), 1000, 1.0);
    // The flexible zeroing of the pair: the follow axis takes a position of its own.
    EXPECT_EQ(Run("#4HMP=1234"), "OK");
    EXPECT_NEAR(Position(4), 1234, 1.0);
}

TEST_F(SimMachine, ADownloadedTableMovesTheReportedPositionAsItSays)
{
    ASSERT_EQ(Download("#1T3,10000\r\n 0\r\n10100\r\n19900\r\n"), VEK_OK);
    struct Case
    {
        int target;
        double reported;
    };
    const Case cases[] = {
        {0, 0}, {10000, 10100}, {5000, 5050}, {15000, 15000}, {20000, 19900}, {30000, 29900}, {-1000, -1000},
    };
    for (const Case& c : cases) {
        Run("#1J=" + std::to_string(c.target));
        ASSERT_TRUE(Settle());
        EXPECT_NEAR(Position(1), c.reported, 0.01) << c.target;
    }
    EXPECT_NEAR(Position(2), 0, 0.01);

    // A negative spacing (zero near the positive limit) counts the table the other way.
    ASSERT_EQ(Download("#2T2,-1000\r\n0\r\n-1010\r\n"), VEK_OK);
    Run("#2J=-1000");
    ASSERT_TRUE(Settle());
    EXPECT_NEAR(Position(2), -1010, 0.01);

    // A new table replaces the old; a refused one leaves it as it was.
    ASSERT_EQ(Download("#1T2,10000\r\n0\r\n10000\r\n"), VEK_OK);
    Run("#1J=5000");
    ASSERT_TRUE(Settle());
    EXPECT_NEAR(Position(1), 5000, 0.01);
    EXPECT_NE(Download("#1T2,10000\r\n0\r\n"), VEK_OK);
    EXPECT_NEAR(Position(1), 5000, 0.01);
}

} // namespace
