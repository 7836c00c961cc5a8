/*
 * Checks the link health text catalogue: its entries must be well formed and translated, and each
 * link state must have its own non-empty text in English and in Simplified Chinese. TearDown
 * switches back to English so a test's language does not leak into later ones.
 */
#include "link/ui/LinkHealthTexts.h"

#include "app/core/UiLanguage.h"
#include "support/CatalogueChecks.h"

#include <gtest/gtest.h>

namespace {

class LinkHealthTextsTest : public ::testing::Test
{
protected:
    // Runs even after a failed ASSERT, so the language is restored in every case.
    void TearDown() override { InstallUiLanguage(static_cast<int>(UiLanguage::English)); }
};

TEST_F(LinkHealthTextsTest, EntriesAreWellFormedAndTranslated)
{
    ExpectWellFormed(LinkHealthTexts());
    ExpectTranslated(LinkHealthTexts());
}

TEST_F(LinkHealthTextsTest, EveryStateHasItsOwnTextInBothLanguages)
{
    for (int language :
         {static_cast<int>(UiLanguage::English), static_cast<int>(UiLanguage::SimplifiedChinese)}) {
        ASSERT_TRUE(InstallUiLanguage(language));
        QStringList seen;
        for (ELinkState state : {ELinkState::Connected, ELinkState::NotAnswering, ELinkState::Reconnecting,
                                 ELinkState::Offline}) {
            const QString text = LinkStateText(state);
            EXPECT_FALSE(text.isEmpty());
            // Two states sharing one text would be impossible to tell apart on screen. That is
            // checked per language.
            EXPECT_FALSE(seen.contains(text)) << text.toStdString();
            seen << text;
        }
    }
    ASSERT_TRUE(InstallUiLanguage(static_cast<int>(UiLanguage::SimplifiedChinese)));
    // Pins one exact translation, so a lookup that fell back to English would fail here.
    EXPECT_EQ(LinkStateText(ELinkState::NotAnswering), QString::fromUtf8("控制器无应答"));
}

} // namespace
