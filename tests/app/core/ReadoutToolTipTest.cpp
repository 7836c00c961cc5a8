// What hovering over a readout says, in both languages.

#include "app/core/ReadoutToolTip.h"

#include "app/core/ReadoutTexts.h"
#include "app/core/UiLanguage.h"
#include "support/CatalogueChecks.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

class ReadoutToolTipTest : public ::testing::Test
{
protected:
    // Puts English back so a test that installed Chinese does not change later tests.
    void TearDown() override { InstallUiLanguage(static_cast<int>(UiLanguage::English)); }

    // 2026-03-04 05:06:07.890 local time.
    static ReadoutStamp::Clock::time_point LastReply()
    {
        const QDateTime local(QDate(2026, 3, 4), QTime(5, 6, 7, 890));
        return ReadoutStamp::Clock::time_point(std::chrono::milliseconds(local.toMSecsSinceEpoch()));
    }
};

TEST_F(ReadoutToolTipTest, SaysSinceWhenTheControllerHasNotAnswered)
{
    ASSERT_TRUE(InstallUiLanguage(static_cast<int>(UiLanguage::English)));
    // Live gives no tooltip; Stale shows the last reply to the second and drops the milliseconds,
    // or says nothing was read when there is none; Offline ignores the time.
    EXPECT_EQ(ReadoutToolTip({ReadoutState::Live, LastReply()}), QString());
    EXPECT_EQ(ReadoutToolTip({ReadoutState::Stale, LastReply()}),
              "No reply from the controller since 2026-03-04 05:06:07: this is the last value it gave.");
    EXPECT_EQ(ReadoutToolTip({ReadoutState::Stale, std::nullopt}),
              "No reply from the controller yet: no value was read.");
    EXPECT_EQ(ReadoutToolTip({ReadoutState::Offline, LastReply()}),
              "Offline: this value does not come from a controller.");

    ASSERT_TRUE(InstallUiLanguage(static_cast<int>(UiLanguage::SimplifiedChinese)));
    EXPECT_EQ(ReadoutToolTip({ReadoutState::Stale, LastReply()}),
              QString::fromUtf8("自 2026-03-04 05:06:07 起控制器无应答：这是它给出的最后一个值。"));
    EXPECT_EQ(ReadoutToolTip({ReadoutState::Offline, std::nullopt}),
              QString::fromUtf8("离线：此值并非来自控制器。"));
}

TEST_F(ReadoutToolTipTest, EveryTextIsWellFormedAndTranslated)
{
    // Checks every readout catalogue text for form and for a translation.
    ExpectWellFormed(ReadoutTexts());
    ExpectTranslated(ReadoutTexts());
}

} // namespace
