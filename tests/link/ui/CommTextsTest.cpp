/*
 * Checks the communication text catalogue: every entry is well formed and translated, and sample
 * ids give English or the Chinese text, depending on the language installed.
 */
#include "link/ui/CommTexts.h"

#include "app/core/UiLanguage.h"
#include "support/CatalogueChecks.h"

#include <gtest/gtest.h>

namespace {

class CommTextsTest : public ::testing::Test
{
protected:
    // Restores English after each test, so a Chinese language installed here does not carry into
    // later tests.
    void TearDown() override { InstallUiLanguage(static_cast<int>(UiLanguage::English)); }
};

TEST_F(CommTextsTest, EntriesAreWellFormedAndTranslated)
{
    ExpectWellFormed(CommTexts());
    ExpectTranslated(CommTexts());
}

TEST_F(CommTextsTest, ShownInTheInstalledLanguage)
{
    struct Expected
    {
        int id;
        const char* english;
        const char* chinese;
    };
    const Expected expected[] = {
        {31031, "Normal communication!", "通信正常！"},
        {57362, "Test Result", "测试结果"},
    };
    ASSERT_TRUE(InstallUiLanguage(static_cast<int>(UiLanguage::English)));
    for (const Expected& e : expected)
        EXPECT_EQ(CommTexts().Text(e.id), QString::fromUtf8(e.english)) << e.id;
    // Both Chinese languages are expected to give the same text for these ids.
    for (int language : {static_cast<int>(UiLanguage::SimplifiedChinese),
                         static_cast<int>(UiLanguage::TraditionalChinese)}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(InstallUiLanguage(language));
        for (const Expected& e : expected)
            EXPECT_EQ(CommTexts().Text(e.id), QString::fromUtf8(e.chinese)) << e.id;
    }
}

} // namespace
