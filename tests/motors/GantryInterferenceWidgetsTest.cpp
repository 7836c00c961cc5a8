// The gantry window and the interference test window as widgets on the
// scripted controller: what their buttons send, what they tell the user, and
// their look in both languages (PNGs with VERUDA_PNG_DIR set).
#include "app/core/UiLanguage.h"
#include "motors/GantryDoubleDriveDlg.h"
#include "motors/GantryDoubleDrivePane.h"
#include "motors/InterfereMoveTest.h"
#include "motors/MotorControlDialog.h"
#include "tests/motors/MotorsTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// Each test opens the scripted link. TearDown puts English back, so a test that switched to
// Chinese does not change the texts the next test looks for.
class GantryInterferenceWidgetsTest : public MotorScriptedTest
{
protected:
    void SetUp() override { OpenLink(); }
    void TearDown() override { InstallUiLanguage(static_cast<int>(UiLanguage::English)); }

    // Returns the first push button whose text matches exactly. The template keyword is needed
    // because findChildren is a member template of a dependent type. When no button matches, a
    // non-fatal failure is recorded and nullptr is returned.
    template <typename Window> QPushButton* Button(Window& window, const QString& text)
    {
        for (QPushButton* button : window.template findChildren<QPushButton*>())
            if (button->text() == text)
                return button;
        ADD_FAILURE() << "no button " << text.toStdString();
        return nullptr;
    }
    // Pictures are written only when VERUDA_PNG_DIR is set. Otherwise nothing is saved.
    void Save(QWidget& window, const QString& name)
    {
        const QString folder = qEnvironmentVariable("VERUDA_PNG_DIR");
        if (!folder.isEmpty()) {
            EXPECT_TRUE(window.grab().save(QDir(folder).filePath(name + ".png")));
        }
    }
};

TEST_F(GantryInterferenceWidgetsTest, GantrySaveRefusesEqualMotorsAndTellsTheResult)
{
    CGantryDoubleDrivePane pane(context.Get());
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    auto& dialog = pane.Dialog();
    // The dialog holds exactly two combo boxes: the principal list first and the follow list
    // second.
    auto lists = dialog.findChildren<QComboBox*>();
    ASSERT_EQ(lists.size(), 2);
    EXPECT_EQ(lists[0]->currentText(), "2"); // no pair on the controller: motors 2 and 4
    EXPECT_EQ(lists[1]->currentText(), "4");

    // Index 1 picks the same motor the principal list shows. The save must then be refused with
    // nothing sent and a prompt naming the reason.
    lists[1]->setCurrentIndex(1);
    // Clears the recorded commands, so only the save's commands are inspected.
    vek.Reset();
    QTest::mouseClick(Button(dialog, "Save Configuration"), Qt::LeftButton);
    EXPECT_TRUE(SentCommands(vek).empty());
    ASSERT_TRUE(context.Prompter().LastCall());
    EXPECT_EQ(context.Prompter().LastCall()->text,
              "The motor numbers for the PrinAxis and the FollowAxis cannot be the same!");

    // Index 2 picks a different follow motor. The first write then marks motor 2 as principal,
    // role 1 in I216.
    lists[1]->setCurrentIndex(2);
    QTest::mouseClick(Button(dialog, "Save Configuration"), Qt::LeftButton);
    EXPECT_EQ(SentCommands(vek).front(), "I216=1");
    EXPECT_EQ(context.Prompter().LastCall()->text, "Configuration OK!");

    // A limit error that is no number is refused before anything is sent.
    dialog.findChildren<QLineEdit*>()[0]->setText("12x");
    vek.Reset();
    QTest::mouseClick(Button(dialog, "Forward lnch motion+"), Qt::LeftButton);
    EXPECT_TRUE(SentCommands(vek).empty());
}

TEST_F(GantryInterferenceWidgetsTest, GantryHomingLeavesOnlyItsButtonEnabledAndStopsOnSecondPress)
{
    CGantryDoubleDriveDlg dialog(context.Get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // M202 answers 0, so the homing never sees motor 2 done and keeps running until the second
    // press.
    vek.SetReply("M202", "0");
    // Found by object name, because its caption changes while homing.
    QPushButton* home = dialog.findChild<QPushButton*>("initHoming");
    QTest::mouseClick(home, Qt::LeftButton);
    ASSERT_TRUE(dialog.IsHoming());
    EXPECT_EQ(home->text(), "Stop zero");
    // While homing, only the home button stays enabled, so the pair cannot be saved mid-run.
    EXPECT_FALSE(Button(dialog, "Save Configuration")->isEnabled());
    EXPECT_TRUE(home->isEnabled());
    // The second press stops the homing. The caption and the buttons return at once, while the
    // worker ends later.
    QTest::mouseClick(home, Qt::LeftButton);
    EXPECT_TRUE(Button(dialog, "Save Configuration")->isEnabled());
    EXPECT_EQ(home->text(), "The gantry initially returns to zero");
    // The worker ends on its own thread, so the test waits up to 3 s for IsHoming to clear.
    EXPECT_TRUE(PumpUntil([&] { return !dialog.IsHoming(); }, 3000));
}

TEST_F(GantryInterferenceWidgetsTest, InterferenceFieldsAreReadStrictly)
{
    CInterfereMoveTest window(context.Get());
    auto edits = window.findChildren<QLineEdit*>();
    // Needs at least eight edits, because edits[3] is used below as the step length.
    ASSERT_GE(edits.size(), 8);
    // The default texts parse, giving a target of 200 and an end skip of -2.
    EXPECT_TRUE(window.ReadFields());
    EXPECT_EQ(window.Settings().target, 200.0);
    EXPECT_EQ(window.Settings().endSkip, -2.0);
    // Fields are read strictly: "20,5" is refused rather than read as 20.5, and the user is
    // prompted.
    edits[3]->setText("20,5"); // step length with a decimal comma
    EXPECT_FALSE(window.ReadFields());
    EXPECT_EQ(context.Prompter().LastCall()->text, "Please enter a number.");
}

TEST_F(GantryInterferenceWidgetsTest, WindowsLookRightInBothLanguages)
{
    for (const UiLanguage language : {UiLanguage::English, UiLanguage::SimplifiedChinese}) {
        const QString name = language == UiLanguage::English ? "en" : "zh_CN";
        // The language is installed before the windows are built, so their texts come out in it.
        InstallUiLanguage(static_cast<int>(language));
        CGantryDoubleDrivePane pane(context.Get());
        pane.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
        Save(pane, "gantry-" + name);
        CInterfereMoveTest window(context.Get());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        Save(window, "interference-test-" + name);
        // Each button must be at least as wide as its text's advance in its own font, so no
        // caption is cut off in either language.
        for (QWidget* widget : {static_cast<QWidget*>(&pane), static_cast<QWidget*>(&window)})
            for (const QPushButton* button : widget->findChildren<QPushButton*>())
                EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()))
                    << name.toStdString() << " " << button->text().toStdString();
    }
}

// Both settings windows scroll rather than squeeze their controls on a small
// screen: bars below the full size, none at it.
TEST_F(GantryInterferenceWidgetsTest, SettingsWindowsScrollOnASmallScreen)
{
    for (const UiLanguage language : {UiLanguage::English, UiLanguage::SimplifiedChinese}) {
        const QString name = language == UiLanguage::English ? "en" : "zh_CN";
        InstallUiLanguage(static_cast<int>(language));
        CGantryDoubleDriveDlg gantry(context.Get());
        CMotorControlDialog motor(context.Get());
        // Both dialogs are CScrollDialog, so the same bar and content accessors apply to each.
        for (CScrollDialog* dialog :
             {static_cast<CScrollDialog*>(&gantry), static_cast<CScrollDialog*>(&motor)}) {
            dialog->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
            // The size hint is taken as the full size the controls need.
            const QSize full = dialog->sizeHint();
            // What is left of 1024x768 beside the main window's ribbon and panes.
            EXPECT_LE(full.width(), 1024) << name.toStdString();
            EXPECT_LE(full.height(), 700) << name.toStdString();
            // At half the full size, both scroll bars must appear.
            dialog->resize(full.width() / 2, full.height() / 2);
            // The short wait lets the resize's layout events run before the bars are checked.
            QTest::qWait(10);
            EXPECT_TRUE(dialog->VerticalBar()->isVisible()) << name.toStdString();
            EXPECT_TRUE(dialog->HorizontalBar()->isVisible()) << name.toStdString();
            // The controls keep their room and are scrolled, not squeezed.
            EXPECT_EQ(dialog->Content()->size(), full) << name.toStdString();
            Save(*dialog, dialog->objectName() + "-scrolled-" + name);
            // A 40-pixel margin beyond the full size must hide both bars.
            dialog->resize(full + QSize(40, 40));
            QTest::qWait(10);
            EXPECT_FALSE(dialog->VerticalBar()->isVisible()) << name.toStdString();
            EXPECT_FALSE(dialog->HorizontalBar()->isVisible()) << name.toStdString();
            Save(*dialog, dialog->objectName() + "-" + name);
        }
    }
}

} // namespace

#include "motors/MoveTestDlg.h"

namespace {

TEST_F(GantryInterferenceWidgetsTest, MoveTestRunsStopsAndLooksRight)
{
    // M105 to M405 answer 1, so every motor reports that it has arrived.
    for (int m = 1; m <= 4; ++m)
        vek.SetReply("M" + std::to_string(m) + "05", "1");
    CMoveTestDlg dialog(context.Get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto edits = dialog.findChildren<QLineEdit*>();
    // The last two line edits are repetitions and interval. Indexing from the end avoids depending
    // on how many edits come before them.
    edits[edits.size() - 2]->setText("2");  // repetitions
    edits[edits.size() - 1]->setText("20"); // interval
    QPushButton* toggle = Button(dialog, "Start testing");
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(toggle->text(), "Stop testing!");
    // The caption returning to "Start testing" marks the end of the run.
    ASSERT_TRUE(PumpUntil([&] { return toggle->text() == "Start testing"; }, 5000));
    EXPECT_TRUE(dialog.Log().contains("Test complete!")) << dialog.Log().toStdString();
    // Two repetitions give four "#1J=" moves. Motor 3 gets none in this run.
    EXPECT_EQ(SentCommandsStartingWith(vek, "#1J=").size(), 4u);
    EXPECT_TRUE(SentCommandsStartingWith(vek, "#3J=").empty());

    // A motor that never arrives: stopped by hand before the 10 s timeout.
    vek.SetReply("M105", "0");
    QTest::mouseClick(toggle, Qt::LeftButton);
    PumpFor(100);
    QTest::mouseClick(toggle, Qt::LeftButton);
    // IsTesting is false right after the press. The "Exit test!" line reaches the log only after
    // events are pumped.
    EXPECT_FALSE(dialog.IsTesting());
    PumpFor(50);
    EXPECT_TRUE(dialog.Log().contains("Exit test!")) << dialog.Log().toStdString();

    for (const UiLanguage language : {UiLanguage::English, UiLanguage::SimplifiedChinese}) {
        const QString name = language == UiLanguage::English ? "en" : "zh_CN";
        InstallUiLanguage(static_cast<int>(language));
        CMoveTestDlg shown(context.Get());
        shown.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
        Save(shown, "move-test-" + name);
    }
}

} // namespace

#include "motors/MotorControlDialog.h"

namespace {

TEST_F(GantryInterferenceWidgetsTest, MotorSettingsRefreshApplyAndDriveHoming)
{
    vek.SetReply("ver", "VEK:20230320");
    // The version is read before the dialog is built, so it sees firmware 20230320, one day short
    // of the 20230321 the separate inversion boxes need.
    ASSERT_EQ(link.GetFirmwareVersion(true), 20230320);
    // An I124 of 150 becomes the target velocity, and an I102 of 6 makes the drive homing button
    // visible.
    vek.SetReply("I124", "150");
    vek.SetReply("I102", "6");
    CMotorControlDialog dialog(context.Get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.Tip(), "Motor setting window");
    EXPECT_EQ(dialog.Logic().Current().targetVelocity, 150u);
    QPushButton* drive = Button(dialog, "drive setting..");
    ASSERT_TRUE(drive);
    EXPECT_TRUE(drive->isVisible()); // mode 6: the drive homes itself
    EXPECT_FALSE(Button(dialog, "Apply") == nullptr);
    const auto checks = dialog.findChildren<QCheckBox*>();
    // Counts the disabled check boxes. Exactly the five inversion boxes must be disabled on this
    // firmware.
    int disabled = 0;
    for (const QCheckBox* check : checks)
        disabled += check->isEnabled() ? 0 : 1;
    EXPECT_EQ(disabled, 5) << "the five separate inversions need firmware 20230321";

    QTest::mouseClick(drive, Qt::LeftButton);
    ASSERT_TRUE(dialog.DriveHomingWindow());
    vek.Reset();
    // Apply writes I102=6 first and "save" last, then reports success in the tip.
    QTest::mouseClick(Button(dialog, "Apply"), Qt::LeftButton);
    EXPECT_EQ(SentCommands(vek).front(), "I102=6");
    EXPECT_EQ(SentCommands(vek).back(), "save");
    EXPECT_EQ(dialog.Tip(), "Save success!");

    // A status of 5 makes the I124=150 write fail, so Apply must report the speed failure.
    vek.SetReply("I124=150", "", 5);
    QTest::mouseClick(Button(dialog, "Apply"), Qt::LeftButton);
    EXPECT_EQ(dialog.Tip(), "Speed Settings fail!");

    for (const UiLanguage language : {UiLanguage::English, UiLanguage::SimplifiedChinese}) {
        const QString name = language == UiLanguage::English ? "en" : "zh_CN";
        InstallUiLanguage(static_cast<int>(language));
        CMotorControlDialog shown(context.Get());
        shown.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
        Save(shown, "motor-settings-" + name);
    }
}

} // namespace

#include "motors/MotorCoordinateSystemSettingDialog.h"

namespace {

TEST_F(GantryInterferenceWidgetsTest, CoordinateSystemWindowRefusesEqualMotorsAndSavesAnyway)
{
    // The reply maps X and Y to motor 1 and Z to motor 3. Two axes share a motor, so a warning is
    // prompted.
    vek.SetReply("CSD1", "&1 X1000#1 Y1000#1 Z1000#3");
    CMotorCoordinateSystemSettingDialog dialog(context.Get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    vek.Reset();
    QTest::mouseClick(Button(dialog, "Save"), Qt::LeftButton);
    // The warning is the second-to-last prompt and the success message the last. The only command
    // sent is "save".
    const auto calls = context.Prompter().Calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].text,
              "The x axis of the motor, the y axis of the motor, the z axis of the motor is the same!");
    EXPECT_EQ(calls.back().text, "Save success!");
    EXPECT_THAT(SentCommands(vek), ElementsAre("save"));

    for (const UiLanguage language : {UiLanguage::English, UiLanguage::SimplifiedChinese}) {
        const QString name = language == UiLanguage::English ? "en" : "zh_CN";
        InstallUiLanguage(static_cast<int>(language));
        CMotorCoordinateSystemSettingDialog shown(context.Get());
        shown.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
        Save(shown, "coordinate-systems-" + name);
    }
}

} // namespace
