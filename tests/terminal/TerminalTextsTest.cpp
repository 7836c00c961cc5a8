/*
 * Checks the terminal's text catalogue: its entries are well formed and translated, and Text
 * returns the string for the installed UI language. The fixture reinstalls English after each test
 * so later tests see English texts.
 */
#include "terminal/TerminalTexts.h"

#include "app/core/UiLanguage.h"
#include "support/CatalogueChecks.h"

#include <gtest/gtest.h>

namespace {

class TerminalTextsTest : public ::testing::Test
{
protected:
    void TearDown() override { InstallUiLanguage(static_cast<int>(UiLanguage::English)); }
};

TEST_F(TerminalTextsTest, EntriesAreWellFormedAndTranslated)
{
    ExpectWellFormed(TerminalTexts());
    ExpectTranslated(TerminalTexts());
}

TEST_F(TerminalTextsTest, ShownInTheInstalledLanguage)
{
    ASSERT_TRUE(InstallUiLanguage(static_cast<int>(UiLanguage::English)));
    EXPECT_EQ(TerminalTexts().Text(31025),
              QStringLiteral("Welcome to use Halvoran Intelligent motion controller connection Success!"));
    // Both Chinese variants are expected to give the same text for this id.
    for (int language : {static_cast<int>(UiLanguage::SimplifiedChinese),
                         static_cast<int>(UiLanguage::TraditionalChinese)}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(InstallUiLanguage(language));
        EXPECT_EQ(TerminalTexts().Text(33410), QString::fromUtf8("清屏"));
    }
}

} // namespace
