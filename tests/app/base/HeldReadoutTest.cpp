// The rule every readout follows: a read without a reply holds the value the
// controller gave last and marks it stale; offline mode's reads are shown as
// they come, marked offline.

#include "app/base/HeldReadout.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = ReadoutStamp::Clock;

struct Read
{
    bool answered;
    bool offline;
    std::string reply;
    // What the readout shows afterwards, and the second of the reply it
    // says the controller last gave (none: never).
    std::string shown;
    ReadoutState state;
    std::optional<int> lastGoodSecond;
};

struct Sequence
{
    const char* name;
    std::vector<Read> reads;
};

Clock::time_point Second(int second)
{
    return Clock::time_point(std::chrono::seconds(1'700'000'000 + second));
}

TEST(HeldReadoutTest, ReadsWithoutAReplyHoldTheLastAnsweredValue)
{
    const Sequence sequences[] = {
        {"answered reads replace the value and its time",
         {{true, false, "12", "12", ReadoutState::Live, 0},
          {true, false, "-3", "-3", ReadoutState::Live, 1}}},
        {"a failed read holds the value and the time of the last reply, not the empty reply",
         {{true, false, "12", "12", ReadoutState::Live, 0},
          {false, false, "", "12", ReadoutState::Stale, 0},
          {false, false, "0", "12", ReadoutState::Stale, 0},
          {true, false, "15", "15", ReadoutState::Live, 3}}},
        {"failing from the start holds the initial value with no time",
         {{false, false, "", "init", ReadoutState::Stale, std::nullopt},
          {true, false, "7", "7", ReadoutState::Live, 1}}},
        {"offline shows what its reads give and keeps the time of the last reply",
         {{true, false, "12", "12", ReadoutState::Live, 0},
          {true, true, "", "", ReadoutState::Offline, 0},
          {false, true, "", "", ReadoutState::Offline, 0},
          {false, false, "", "", ReadoutState::Stale, 0},
          {true, false, "9", "9", ReadoutState::Live, 4}}},
    };
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        CHeldReadout<std::string> readout("init");
        int second = 0;
        for (const Read& read : sequence.reads) {
            SCOPED_TRACE(second);
            readout.Take(read.answered, read.offline, read.reply, Second(second));
            EXPECT_EQ(readout.Value(), read.shown);
            EXPECT_EQ(readout.Stamp().state, read.state);
            EXPECT_EQ(readout.Stamp().IsLive(), read.state == ReadoutState::Live);
            std::optional<Clock::time_point> expected;
            if (read.lastGoodSecond)
                expected = Second(*read.lastGoodSecond);
            EXPECT_EQ(readout.Stamp().lastGoodReply, expected);
            ++second;
        }
    }
}

} // namespace
