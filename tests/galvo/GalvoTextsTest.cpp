/*
 * Checks the galvanometer text catalogue: every entry is well formed and translated, and
 * GalvoMessage drops line ends and follows the installed UI language.
 */
#include "galvo/GalvoTexts.h"

#include "app/core/UiLanguage.h"
#include "support/CatalogueChecks.h"

#include <gtest/gtest.h>

namespace {

class GalvoTextsTest : public ::testing::Test
{
protected:
    // Restores English so a test that switched to Chinese cannot change what later tests see.
    void TearDown() override { InstallUiLanguage(static_cast<int>(UiLanguage::English)); }
};

TEST_F(GalvoTextsTest, EntriesAreWellFormedAndTranslated)
{
    ExpectWellFormed(GalvoTexts());
    ExpectTranslated(GalvoTexts());
}

TEST_F(GalvoTextsTest, MessagesLoseTheirLineEndsAndFollowTheLanguage)
{
    ASSERT_TRUE(InstallUiLanguage(static_cast<int>(UiLanguage::English)));
    EXPECT_EQ(GalvoMessage(GalvoText::kSaveSuccess), "Save success!");
    ASSERT_TRUE(InstallUiLanguage(static_cast<int>(UiLanguage::SimplifiedChinese)));
    EXPECT_EQ(GalvoMessage(GalvoText::kSaveSuccess), QString::fromUtf8("保存成功！"));
    EXPECT_EQ(GalvoTexts().Text(GalvoText::kAbnormal), QString::fromUtf8("异常"));
}

} // namespace
