// The About box: its logic and its window, on the scripted controller
// library. (Here rather than beside the application's other tests because it
// asks the library for its version, and the scripted library lives here.)

#include "app/ui/AboutDlg.h"

#include "app/core/AboutDlgLogic.h"
#include "tests/link/ui/CommDialogTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <gmock/gmock.h>

using ::testing::Contains;
using ::testing::HasSubstr;

namespace {

// Adds a config file in the test's own folder to the shared dialog fixture, plus a way to build an
// initialised About logic on it.
class AboutDlgTest : public CommDialogTest
{
protected:
    std::string ConfigPath() const { return folder.filePath(QStringLiteral("config.ini")).toStdString(); }

    void WriteConfig(const QByteArray& text) const
    {
        QFile file(QString::fromStdString(ConfigPath()));
        // WriteOnly truncates, so the file holds exactly the given text.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QByteArray ReadConfig() const
    {
        QFile file(QString::fromStdString(ConfigPath()));
        // A missing file reads as empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    CAboutDlgLogic Initialised()
    {
        // The logic is bound to the fixture's context and this test's config path. Initialise must
        // run before any of its texts are read.
        CAboutDlgLogic logic(context, ConfigPath());
        logic.Initialise();
        return logic;
    }
};

TEST_F(AboutDlgTest, ShowsTheVersionsOfApplicationLibraryAndController)
{
    OpenLink();
    // The reply includes a line break and must come back unchanged.
    vek.SetReply("ver", "VEK:20230621 build 7\nFPGA:3.2");
    const CAboutDlgLogic logic = Initialised();
    EXPECT_EQ(logic.ApplicationVersion(), VERUDA_TEST_PROJECT_VERSION);
    EXPECT_EQ(logic.LibraryVersion(), "scripted");
    EXPECT_EQ(logic.ControllerVersion(), "VEK:20230621 build 7\nFPGA:3.2");
    EXPECT_THAT(vek.Calls(), Contains(R"(vek_get_response(1,"ver",255))"));
    // A controller that answers raises no message.
    EXPECT_EQ(prompter.CallCount(), 0u);
}

TEST_F(AboutDlgTest, ControllerThatDoesNotAnswerIsReportedAndOfflineAnswersNothing)
{
    struct Case
    {
        const char* name;
        bool open;
        bool offline;
        int status;
        size_t messages;
    };
    // Offline asks nothing and shows nothing. A closed link and a refused command each show one
    // message. In every case the controller version stays empty.
    const Case cases[] = {
        {"offline", false, true, VEK_OK, 0},
        {"closed", false, false, VEK_OK, 1},
        {"refused", true, false, VEK_E_TIMEOUT, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.Clear();
        // Each case starts closed and online, so one case's link state does not carry into the
        // next.
        link.Close();
        link.ClearOffline();
        if (c.open)
            OpenLink();
        if (c.offline)
            link.SetOffline();
        // The reply is scripted in every case, so an empty version comes from the link state or
        // the status and not from a missing reply.
        vek.SetReply("ver", "VEK:20230621", c.status);
        const CAboutDlgLogic logic = Initialised();
        EXPECT_EQ(logic.ControllerVersion(), "");
        ASSERT_EQ(prompter.CallCount(), c.messages);
        if (c.messages > 0) {
            EXPECT_EQ(prompter.LastCall()->text, "None VerSion Supprot");
            EXPECT_EQ(prompter.LastCall()->icon, PromptIcon::Information);
        }
        EXPECT_EQ(logic.LibraryVersion(), "scripted") << "the library answers whatever the link";
    }
}

TEST_F(AboutDlgTest, CompanyLineComesFromConfigElseFromTheLanguage)
{
    struct Case
    {
        int language;
        const char* expected;
    };
    const Case defaults[] = {
        {CToolSettings::kSimplifiedChinese, "VerUda VEK 运动控制卡调试与工程工具"},
        {CToolSettings::kEnglish, "VerUda commissioning tools for VEK motion controllers"},
        {CToolSettings::kTraditionalChinese, "VerUda commissioning tools for VEK motion controllers"},
    };
    // Offline, so Initialise asks the controller nothing and the test looks only at the company
    // line.
    link.SetOffline();
    for (const Case& c : defaults) {
        SCOPED_TRACE(c.language);
        // Without a config file, the default follows the language: simplified Chinese has its own
        // line, and English and traditional Chinese share the English one.
        QFile::remove(QString::fromStdString(ConfigPath()));
        toolSettings.language = c.language;
        EXPECT_EQ(Initialised().CompanyText(), QString::fromUtf8(c.expected));
        // The logic writes a CompanyInfo entry into the new file.
        EXPECT_THAT(ReadConfig().toStdString(), HasSubstr("CompanyInfo="))
            << "the entry is laid out for an installer";
    }

    // An existing CompanyInfo entry wins over the language default, and the file is neither
    // rewritten nor extended.
    WriteConfig("[PublicInfo]\nCompanyInfo=Acme Motion GmbH\n");
    for (const int language : {0, 1}) {
        toolSettings.language = language;
        EXPECT_EQ(Initialised().CompanyText(), "Acme Motion GmbH");
    }
    EXPECT_EQ(ReadConfig(), "[PublicInfo]\nCompanyInfo=Acme Motion GmbH\n")
        << "left as the installer wrote it";
}

TEST_F(AboutDlgTest, WindowShowsTheTextsAndConfirmCloses)
{
    OpenLink();
    vek.SetReply("ver", "VEK:20230621");
    toolSettings.language = CToolSettings::kEnglish;
    // Built with the config path like the logic. show() makes it visible, so the confirm button's
    // effect on visibility can be checked.
    CAboutDlg dialog(context, nullptr, ConfigPath());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "About VerUda");
    EXPECT_EQ(dialog.findChild<QLabel*>("applicationVersion")->text(),
              QStringLiteral("VerUda, ") + VERUDA_TEST_PROJECT_VERSION);
    EXPECT_EQ(dialog.findChild<QLabel*>("libraryVersion")->text(), "libvek, scripted");
    EXPECT_EQ(dialog.findChild<QLabel*>("companyText")->text(),
              "VerUda commissioning tools for VEK motion controllers");
    const QPlainTextEdit* reply = dialog.findChild<QPlainTextEdit*>("controllerVersion");
    EXPECT_EQ(reply->toPlainText(), "VEK:20230621");
    EXPECT_TRUE(reply->isReadOnly());
    // This test sets no application icon, so no icon label is created.
    EXPECT_EQ(dialog.findChild<QLabel*>("applicationIcon"), nullptr) << "no icon: nothing drawn";

    QSignalSpy accepted(&dialog, &QDialog::accepted);
    // Confirm accepts the dialog exactly once and hides it.
    dialog.findChild<QPushButton*>("confirmButton")->click();
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(AboutDlgTest, WindowShowsTheApplicationsIconWhenItHasOne)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::darkBlue);
    // The icon is set only around the construction, so the dialog reads it then. Clearing it
    // straight after keeps later tests without an icon.
    QApplication::setWindowIcon(QIcon(pixmap));
    link.SetOffline();
    CAboutDlg dialog(context, nullptr, ConfigPath());
    QApplication::setWindowIcon(QIcon());
    const QLabel* icon = dialog.findChild<QLabel*>("applicationIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());
}

TEST(AboutDlgWithoutLibrary, LibraryVersionStaysEmpty)
{
    // The library cannot be loaded, so the test builds its own context around an unloaded, offline
    // link.
    CControllerLink link("libvek_missing.so");
    CTestAppContext app(link);
    link.SetOffline();
    // A config path in a folder that does not exist.
    CAboutDlgLogic logic(app.context, std::string("/nonexistent/config.ini"));
    logic.Initialise();
    EXPECT_EQ(logic.LibraryVersion(), "");
    EXPECT_EQ(logic.ControllerVersion(), "");
    EXPECT_EQ(app.prompter.CallCount(), 0u) << "no message for a missing library version";
    // The application's own version does not depend on the library.
    EXPECT_FALSE(logic.ApplicationVersion().isEmpty());
}

} // namespace
