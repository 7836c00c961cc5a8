#include "app/core/LanguageSelection.h"

#include "app/base/CommSettings.h"
#include "app/base/ToolSettings.h"
#include "app/core/AppContext.h"
#include "app/core/AppTexts.h"
#include "app/core/RecordingFileChooser.h"
#include "app/core/RecordingPrompter.h"
#include "app/core/UiLanguage.h"
#include "link/ControllerLink.h"

#include <QDir>
#include <QTemporaryDir>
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
    QTemporaryDir folder;
    const std::string settingsPath = QDir(folder.path()).filePath("Settings.ini").toStdString();
    std::ofstream(settingsPath) << "[SystemSet]\r\nLanguage=" << c.word << "\r\n";

    CControllerLink link("libvek_not_here.so");
    CCommSettings comm(settingsPath);
    CToolSettings tool(settingsPath);
    CRecordingPrompter prompter;
    CRecordingFileChooser chooser;
    CAppContext context(link, comm, tool, prompter, chooser);
    context.SetEnglish(!c.english); // whatever was there before is replaced

    ASSERT_TRUE(tool.Read());
    EXPECT_EQ(tool.language, c.language);
    EXPECT_TRUE(SelectUiLanguage(context));
    EXPECT_EQ(context.IsEnglish(), c.english);
    EXPECT_EQ(AppTexts().Text(31114), QString::fromUtf8(c.terminalCaption));
}

INSTANTIATE_TEST_SUITE_P(
    Words, LanguageSelectionTable,
    ::testing::Values(LanguageCase{"zh_cn", 0, false, "终端"}, LanguageCase{"en", 1, true, "Terminal"},
                      LanguageCase{"zh_tw", 2, false, "终端"}, LanguageCase{"ZH_CN", 0, false, "终端"},
                      LanguageCase{"EN", 1, true, "Terminal"}, LanguageCase{"de", 1, true, "Terminal"}));

TEST(LanguageSelection, ChangingBackRemovesTheTranslation)
{
    CControllerLink link("libvek_not_here.so");
    CCommSettings comm("/nonexistent/Settings.ini");
    CToolSettings tool("/nonexistent/Settings.ini");
    CRecordingPrompter prompter;
    CRecordingFileChooser chooser;
    CAppContext context(link, comm, tool, prompter, chooser);

    tool.language = CToolSettings::kSimplifiedChinese;
    ASSERT_TRUE(SelectUiLanguage(context));
    EXPECT_EQ(AppTexts().Text(31114), QString::fromUtf8("终端"));
    tool.language = CToolSettings::kEnglish;
    ASSERT_TRUE(SelectUiLanguage(context));
    EXPECT_EQ(AppTexts().Text(31114), QStringLiteral("Terminal"));
    EXPECT_TRUE(context.IsEnglish());
}

} // namespace
