/*
 * Checks the laser string catalogue. Every entry must be well formed and translated. Messages must
 * come back without the table's line ends in both English and Simplified Chinese, with each arg
 * placeholder filled in order.
 */
#include "laser/LaserTexts.h"

#include "app/core/UiLanguage.h"
#include "support/CatalogueChecks.h"

#include <gtest/gtest.h>

namespace {

class LaserTextsTest : public ::testing::Test
{
protected:
    // Puts English back after each test, so that a later test does not start in the Simplified
    // Chinese that the second test leaves installed.
    void TearDown() override { InstallUiLanguage(static_cast<int>(UiLanguage::English)); }
};

TEST_F(LaserTextsTest, EntriesAreWellFormedAndTranslated)
{
    ExpectWellFormed(LaserTexts());
    ExpectTranslated(LaserTexts());
}

TEST_F(LaserTextsTest, MessagesLoseTheLineEndsOfTheStringTable)
{
    ASSERT_TRUE(InstallUiLanguage(static_cast<int>(UiLanguage::English)));
    EXPECT_EQ(LaserMessage(LaserText::kSaveSuccess), "Save success!");
    ASSERT_TRUE(InstallUiLanguage(static_cast<int>(UiLanguage::SimplifiedChinese)));
    EXPECT_EQ(LaserMessage(LaserText::kSaveSuccess), QString::fromUtf8("保存成功！"));
    // The first arg fills the channel number (2) and the second the hold time (500), as the
    // expected text shows.
    EXPECT_EQ(LaserMessage(LaserText::kKeepRunning).arg(2).arg(500),
              QString::fromUtf8("提示：通道2 已打开，保持 500 毫秒。"));
}

} // namespace
