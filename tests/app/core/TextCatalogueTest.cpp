/*
 * Checks the application's text catalogue as the interface language changes. Entries must be well
 * formed and all translated, English must give the source text, and both Chinese languages must
 * give Chinese. Unknown language values must fall back to English, and unknown ids must give a
 * marker that contains the id. InstallUiLanguage changes state for the whole process, so the
 * fixture sets English again after every test.
 */
#include "app/core/AppTexts.h"
#include "app/core/UiLanguage.h"
#include "support/CatalogueChecks.h"

#include <gtest/gtest.h>

namespace {

// Leaves the process in English whatever a test installed.
class TextCatalogueTest : public ::testing::Test
{
protected:
    // TearDown also runs after a failed ASSERT ends a test early, so a Chinese translator never
    // carries over into the next test.
    void TearDown() override { InstallUiLanguage(static_cast<int>(UiLanguage::English)); }
};

TEST_F(TextCatalogueTest, EntriesAreWellFormed)
{
    ExpectWellFormed(AppTexts());
}

TEST_F(TextCatalogueTest, EnglishIsTheSourceText)
{
    ASSERT_TRUE(InstallUiLanguage(static_cast<int>(UiLanguage::English)));
    EXPECT_EQ(AppTexts().Text(31140), QStringLiteral("Read the communication parameter Settings failure!"));
}

TEST_F(TextCatalogueTest, EveryEntryHasAChineseTranslation)
{
    ExpectTranslated(AppTexts());
}

TEST_F(TextCatalogueTest, ChineseLanguagesShowChineseTexts)
{
    for (int language : {static_cast<int>(UiLanguage::SimplifiedChinese),
                         static_cast<int>(UiLanguage::TraditionalChinese)}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(InstallUiLanguage(language));
        EXPECT_EQ(AppTexts().Text(31114), QString::fromUtf8("终端"));
    }
    // Back to English: the Chinese translator is gone, not stacked.
    ASSERT_TRUE(InstallUiLanguage(static_cast<int>(UiLanguage::English)));
    EXPECT_EQ(AppTexts().Text(31114), QStringLiteral("Terminal"));
}

TEST_F(TextCatalogueTest, UnknownLanguageValuesMeanEnglish)
{
    for (int language : {1, 3, -1}) {
        // The values 1, 3 and -1 have no translation resource. Installing one still reports
        // success and leaves the English text in place.
        EXPECT_TRUE(TranslationResource(language).isEmpty()) << language;
        ASSERT_TRUE(InstallUiLanguage(language));
        EXPECT_EQ(AppTexts().Text(31114), QStringLiteral("Terminal"));
    }
}

TEST_F(TextCatalogueTest, UnknownIdShowsAMarker)
{
    // Id 31025 must be absent from this catalogue, so Text falls back to MissingText, whose result
    // contains the id.
    EXPECT_FALSE(AppTexts().Contains(31025)) << "the welcome lines belong to the terminal";
    EXPECT_EQ(AppTexts().Text(31025), MissingText(31025));
    EXPECT_TRUE(MissingText(31025).contains(QStringLiteral("31025")));
    ASSERT_TRUE(InstallUiLanguage(0));
    // A negative id takes the same fallback.
    EXPECT_EQ(AppTexts().Text(-5), MissingText(-5));
}

} // namespace
