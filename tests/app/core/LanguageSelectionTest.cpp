/*
 * Checks that the Language word in the settings file gives the tool's language number, the
 * context's English flag and the installed translation. Each case writes a one-key settings file
 * for the test app, reads it through app.tool.Read, then runs SelectUiLanguage and compares
 * IsEnglish and the caption text with the case. TearDown installs English again so no translation
 * leaks into later tests.
 */
#include "app/core/LanguageSelection.h"

#include "app/core/AppTexts.h"
#include "app/core/UiLanguage.h"
#include "link/ControllerLink.h"
#include "support/TestAppContext.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

struct LanguageCase
{
    const char* word; // the Language value of Settings.ini
    int language;
    bool english;
    const char* terminalCaption; // text 31114 once the language is installed
};

class LanguageSelectionTable : public ::testing::TestWithParam<LanguageCase>
{
protected:
    void TearDown() override { InstallUiLanguage(CToolSettings::kEnglish); }
};

TEST_P(LanguageSelectionTable, SettingGivesLanguageEnglishFlagAndTranslation)
{
    const LanguageCase& c = GetParam();
    CControllerLink link("libvek_not_here.so");
    CTestAppContext app(link);
    // The section and key are written with \r\n line ends.
    std::ofstream(app.SettingsPath()) << "[SystemSet]\r\nLanguage=" << c.word << "\r\n";
    // Starting from the opposite flag proves SelectUiLanguage sets it rather than leaving it as it
    // was.
    app.context.SetEnglish(!c.english); // whatever was there before is replaced

    ASSERT_TRUE(app.tool.Read());
    EXPECT_EQ(app.tool.language, c.language);
    EXPECT_TRUE(SelectUiLanguage(app.context));
    EXPECT_EQ(app.context.IsEnglish(), c.english);
    EXPECT_EQ(AppTexts().Text(31114), QString::fromUtf8(c.terminalCaption));
}

// Matching ignores case, an unknown word such as "de" falls back to English (1), and zh_tw (2)
// gets the same caption as zh_cn.
INSTANTIATE_TEST_SUITE_P(
    Words, LanguageSelectionTable,
    ::testing::Values(LanguageCase{"zh_cn", 0, false, "终端"}, LanguageCase{"en", 1, true, "Terminal"},
                      LanguageCase{"zh_tw", 2, false, "终端"}, LanguageCase{"ZH_CN", 0, false, "终端"},
                      LanguageCase{"EN", 1, true, "Terminal"}, LanguageCase{"de", 1, true, "Terminal"}));

TEST(LanguageSelection, ChangingBackRemovesTheTranslation)
{
    CControllerLink link("libvek_not_here.so");
    CTestAppContext app(link);

    // The language is set directly here without a settings file; switching back to English must
    // drop the translation, not just stack another one.
    app.tool.language = CToolSettings::kSimplifiedChinese;
    ASSERT_TRUE(SelectUiLanguage(app.context));
    EXPECT_EQ(AppTexts().Text(31114), QString::fromUtf8("终端"));
    app.tool.language = CToolSettings::kEnglish;
    ASSERT_TRUE(SelectUiLanguage(app.context));
    EXPECT_EQ(AppTexts().Text(31114), QStringLiteral("Terminal"));
    EXPECT_TRUE(app.context.IsEnglish());
}

} // namespace
