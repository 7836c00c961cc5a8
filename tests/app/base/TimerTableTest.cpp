/*
 * Checks TimerTable, a static table of kSlots entries each holding an id, a parameter, a third
 * value and an ITimerCallback. RecordingCallback logs every parameter it is called with. The table
 * is shared by every test in the process, so TearDown removes ids 1 to 20 to keep one test's slots
 * from leaking into the next.
 */
#include "app/base/TimerTable.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class RecordingCallback : public ITimerCallback
{
public:
    std::vector<uint32_t> calls;
    void OnTimer(uint32_t parameter) override { calls.push_back(parameter); }
};

class TimerTableTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (int id = 1; id <= 20; ++id)
            TimerTable::Remove(id);
    }
};

} // namespace

TEST_F(TimerTableTest, TenSlotsThenTheEleventhIsRefused)
{
    RecordingCallback callback;
    for (int id = 1; id <= TimerTable::kSlots; ++id)
        ASSERT_TRUE(TimerTable::Add(id, 1000u + id, 300, &callback));
    // With every slot taken, id 11 is refused and has nothing to dispatch.
    EXPECT_FALSE(TimerTable::Add(11, 1011, 300, &callback));
    EXPECT_FALSE(TimerTable::Dispatch(11));

    TimerTable::Remove(4);
    EXPECT_TRUE(TimerTable::Add(11, 1011, 300, &callback)) << "a freed slot is reused";
    // Id 11 took the slot freed by id 4, so the table is full again.
    EXPECT_EQ(TimerTable::UsedSlots(), TimerTable::kSlots);
}

TEST_F(TimerTableTest, DispatchCallsTheFirstMatchingSlotWithItsParameter)
{
    RecordingCallback first;
    RecordingCallback second;
    ASSERT_TRUE(TimerTable::Add(5, 1003, 300, &first));
    // The same id can fill a second slot; Dispatch stops at the first match, so only the 1003
    // callback runs.
    ASSERT_TRUE(TimerTable::Add(5, 2000, 100, &second));
    EXPECT_TRUE(TimerTable::Dispatch(5));
    EXPECT_EQ(first.calls, std::vector<uint32_t>{1003});
    EXPECT_TRUE(second.calls.empty());

    TimerTable::Remove(5);
    EXPECT_EQ(TimerTable::UsedSlots(), 0) << "every slot with the id is freed";
    EXPECT_FALSE(TimerTable::Dispatch(5));
    EXPECT_FALSE(TimerTable::Dispatch(0)) << "id 0 marks a free slot, never a timer";
}
