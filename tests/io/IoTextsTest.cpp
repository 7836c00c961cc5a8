// The I/O texts: well formed, translated, and the high extended word's
// texts the same Chinese in either language.

#include "io/IoTexts.h"

#include "app/core/UiLanguage.h"
#include "support/CatalogueChecks.h"

#include <gtest/gtest.h>

namespace {

class IoTextsTest : public ::testing::Test
{
protected:
    // Restores English after each test, so a Chinese language installed here does not carry into
    // later tests.
    void TearDown() override { InstallUiLanguage(static_cast<int>(UiLanguage::English)); }
};

TEST_F(IoTextsTest, EntriesAreWellFormedAndTranslated)
{
    // Both checks run on the same catalogue the dialogs read their texts from.
    ExpectWellFormed(IoTexts());
    ExpectTranslated(IoTexts());
}

TEST_F(IoTextsTest, TheHighWordsTextsAreTheSameChineseInBothLanguages)
{
    // The three high-word texts must be the same Chinese string whether English or Chinese is
    // installed.
    for (const int language :
         {static_cast<int>(UiLanguage::English), static_cast<int>(UiLanguage::SimplifiedChinese)}) {
        ASSERT_TRUE(InstallUiLanguage(language));
        EXPECT_EQ(IoTexts().Text(IoText::kHighOutputsQueryFailed),
                  QStringLiteral("查询扩展输出IO状态失败！"));
        EXPECT_EQ(IoTexts().Text(IoText::kHighQueryFailed), QStringLiteral("查询状态失败！"));
        EXPECT_EQ(IoTexts().Text(IoText::kHighOutputSetFailed), QStringLiteral("输出设置失败！"));
    }
    // The general inputs text is checked only with Chinese installed, unlike the three above.
    ASSERT_TRUE(InstallUiLanguage(static_cast<int>(UiLanguage::SimplifiedChinese)));
    EXPECT_EQ(IoTexts().Text(IoText::kGeneralInputsFailed), QStringLiteral("查询通用输入IO状态失败！"));
}

} // namespace
