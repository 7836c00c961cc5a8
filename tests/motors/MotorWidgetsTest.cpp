// The motor panes as widgets on the scripted controller: labels and rows
// painted from the workers' values, the position worker following the pane's
// visibility, the jog window's mouse and keyboard handling.

#include "app/core/UiLanguage.h"
#include "app/ui/ListColorBox.h"
#include "app/ui/MainFrame.h"
#include "app/ui/PaneLayout.h"
#include "motors/GoHomeSettingDlg.h"
#include "motors/JOGDialog.h"
#include "motors/JOGPane.h"
#include "motors/MotorStatusDialog.h"
#include "motors/MotorStatusPane.h"
#include "motors/PSNDialog.h"
#include "motors/PSNPane.h"
#include "tests/motors/MotorsTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <gmock/gmock.h>
#include <memory>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The status labels are checked through the WindowText colour of their palette.
QColor TextColour(const QLabel& label)
{
    return label.palette().color(QPalette::WindowText);
}

class MotorWidgetsTest : public MotorScriptedTest
{
protected:
    void SetUp() override { OpenLink(); }
};

TEST_F(MotorWidgetsTest, StatusLabelsTurnRedForTheActiveFlagsOfTheChosenMotor)
{
    vek.SetReply("ver", "VEK:20230621");
    link.GetFirmwareVersion(true);
    vek.SetReply("#2MS", "2049");
    CMotorStatusPane pane(context.Get());
    CMotorStatusDialog& dialog = pane.Dialog();
    // Plus moves from motor 1 to motor 2, whose scripted word 2049 lights flags 3 and 13 only.
    QTest::mouseClick(dialog.PlusButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.MotorDisplay()->text(), "2");
    const auto red = [&](size_t index) { return TextColour(*dialog.FlagLabel(index)) == QColor(255, 0, 0); };
    ASSERT_TRUE(PumpUntil([&] { return red(3); }, 2000)) << "Positive Limit Flag";
    for (size_t i = 0; i < kMotorStatusFlagCount; ++i)
        EXPECT_EQ(red(i), i == 3 || i == 13) << MotorStatusFlags()[i].label;

    // Two presses of minus from motor 2 go to 1 and then wrap to 8, the motor count here.
    QTest::mouseClick(dialog.MinusButton(), Qt::LeftButton);
    QTest::mouseClick(dialog.MinusButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.MotorDisplay()->text(), "8");
}

TEST_F(MotorWidgetsTest, PositionRowsFollowTheControllerAndStopWhenThePaneIsHidden)
{
    vek.SetReply("#1P", "12.5");
    vek.SetReply("#2P", "-20");
    vek.SetReply("#3P", "abc");
    QMainWindow window;
    auto* pane = new CPSNPane(context.Get(), &window);
    window.addDockWidget(Qt::LeftDockWidgetArea, pane);
    CListColorBox* values = pane->Dialog().Values();
    // Sixteen rows are built before any reply; the label text is compared as spelled, "Postion".
    // Row 0 starts white and row 12 cyan.
    EXPECT_EQ(pane->Dialog().Labels()->GetCount(), 16);
    EXPECT_EQ(pane->Dialog().Labels()->GetText(15), "#16Postion:");
    EXPECT_EQ(values->GetLineColour(0), QColor(255, 255, 255));
    EXPECT_EQ(values->GetLineColour(12), QColor(0, 255, 255));
    // The position worker follows the pane's visibility, so nothing may be sent while it is still
    // hidden.
    EXPECT_THAT(SentCommands(vek), IsEmpty()) << "no queries before the pane is shown";

    window.show();
    // Waiting until motor 16 has been asked twice means at least one sweep of all 16 rows has
    // finished.
    ASSERT_TRUE(PumpUntil([&] { return SentCommandsStartingWith(vek, "#16P").size() >= 2; }));
    ASSERT_TRUE(PumpUntil([&] { return values->GetCount() == 16 && values->updatesEnabled(); }));
    // "12.5" shows as "12" and the unparsable "abc" as "0"; row 0 turns cyan once it has a live
    // reply.
    EXPECT_EQ(values->GetText(0), "12");
    EXPECT_EQ(values->GetText(1), "-20");
    EXPECT_EQ(values->GetText(2), "0");
    EXPECT_EQ(values->GetLineColour(0), QColor(0, 255, 255));

    QElapsedTimer timer;
    timer.start();
    // Hiding the pane must stop its worker within 100 ms, and no call may follow in the next 300
    // ms.
    pane->hide();
    const qint64 stopMs = timer.elapsed();
    EXPECT_LE(stopMs, 100);
    EXPECT_FALSE(pane->Dialog().Logic().IsRunning());
    const size_t asked = vek.Calls().size();
    PumpFor(300);
    EXPECT_EQ(vek.Calls().size(), asked);

    // Showing the pane again starts the worker without further calls.
    pane->show();
    EXPECT_TRUE(PumpUntil([&] { return vek.Calls().size() > asked; }));
}

// The local time a readout's hover text names, to the second; invalid when
// it names none.
QDateTime TimeInToolTip(const QString& toolTip)
{
    // Takes the first "yyyy-MM-dd HH:mm:ss" match in the text; with no match the QDateTime is
    // invalid.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d")).match(toolTip);
    return match.hasMatch() ? QDateTime::fromString(match.captured(), QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                            : QDateTime();
}

// Whether time, read back to the second, lies between the two moments.
bool Between(const QDateTime& time, const QDateTime& from, const QDateTime& to)
{
    // The hover text drops milliseconds, so from is cut to its whole second: a from of
    // 10:00:00.700 becomes 10:00:00.000 and still admits a tooltip of 10:00:00.
    return time.isValid() && time >= from.addMSecs(-from.time().msec()) && time <= to;
}

TEST_F(MotorWidgetsTest, HeldValuesShowGreyedWithTheTimeOfTheLastReplyOnHover)
{
    vek.SetReply("ver", "VEK:20230621");
    link.GetFirmwareVersion(true);
    vek.SetReply("#1P", "12.5");
    vek.SetReply("#1MS", "1");
    QMainWindow window;
    auto* position = new CPSNPane(context.Get(), &window);
    auto* status = new CMotorStatusPane(context.Get(), &window);
    window.addDockWidget(Qt::LeftDockWidgetArea, position);
    window.addDockWidget(Qt::LeftDockWidgetArea, status);
    // Read before showing, so it is no later than the first reply's stamp.
    const QDateTime firstReply = QDateTime::currentDateTime();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    CListColorBox* values = position->Dialog().Values();
    CMotorStatusDialog& flags = status->Dialog();
    const QColor cyan(0, 255, 255);
    const QColor red(255, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return values->GetText(0) == "12" && values->GetLineColour(0) == cyan; }));
    ASSERT_TRUE(PumpUntil([&] { return TextColour(*flags.FlagLabel(3)) == red; }));
    // A live readout has no hover text.
    EXPECT_EQ(position->Dialog().ValueToolTip(0), QString());
    EXPECT_EQ(flags.FlagLabel(3)->toolTip(), QString());

    for (int motor = 1; motor <= 16; ++motor)
        vek.SetReply("#" + std::to_string(motor) + "P", "", VEK_E_TIMEOUT);
    vek.SetReply("#1MS", "", VEK_E_IO);
    // Calls already under way when the script changed may still bring good replies, so the loss
    // time is read after they end.
    PumpFor(20); // calls under way when the link went have ended
    const QDateTime lost = QDateTime::currentDateTime();
    const QColor grey(170, 170, 170);
    ASSERT_TRUE(PumpUntil([&] { return values->GetLineColour(0) == grey && values->updatesEnabled(); }));
    // Long enough that the hover text could not pass for the present time.
    PumpFor(1100);
    EXPECT_EQ(values->GetText(0), "12") << "the last position, not 0";
    EXPECT_TRUE(Between(TimeInToolTip(position->Dialog().ValueToolTip(0)), firstReply, lost))
        << position->Dialog().ValueToolTip(0).toStdString();
    // Hovering shows that text.
    QWidget* viewport = values->viewport();
    const QPoint onFirstRow = values->LineRect(0).center();
    // A ToolTip help event at the centre of row 0, sent to the viewport, has to produce the same
    // text the dialog reports for that row.
    QHelpEvent hover(QEvent::ToolTip, onFirstRow, viewport->mapToGlobal(onFirstRow));
    QApplication::sendEvent(viewport, &hover);
    EXPECT_EQ(QToolTip::text(), position->Dialog().ValueToolTip(0));
    QToolTip::hideText();

    // A held active flag paints (220,150,150) and a held inactive one (150,150,150), and each
    // carries the last reply's time as hover text.
    ASSERT_TRUE(PumpUntil([&] { return TextColour(*flags.FlagLabel(3)) == QColor(220, 150, 150); }))
        << "Positive Limit Flag held, greyed";
    EXPECT_EQ(TextColour(*flags.FlagLabel(0)), QColor(150, 150, 150));
    EXPECT_TRUE(Between(TimeInToolTip(flags.FlagLabel(3)->toolTip()), firstReply, lost))
        << flags.FlagLabel(3)->toolTip().toStdString();

    // Fresh replies restore cyan with the new value, clear the hover text, and move the red from
    // flag 3 to flag 2, leaving flag 3 black.
    vek.SetReply("#1P", "-7");
    vek.SetReply("#1MS", "2");
    ASSERT_TRUE(PumpUntil([&] { return values->GetText(0) == "-7" && values->GetLineColour(0) == cyan; }));
    EXPECT_EQ(position->Dialog().ValueToolTip(0), QString());
    ASSERT_TRUE(PumpUntil([&] { return TextColour(*flags.FlagLabel(2)) == red; })) << "Negative Limit Flag";
    EXPECT_EQ(TextColour(*flags.FlagLabel(3)), QColor(0, 0, 0));
    EXPECT_EQ(flags.FlagLabel(3)->toolTip(), QString());
}

// Members are built in declaration order, so window exists before pane is created with it as
// parent, and window owns and deletes pane.
class JogWidgetTest : public MotorWidgetsTest
{
protected:
    void SetUp() override
    {
        MotorWidgetsTest::SetUp();
        window.addDockWidget(Qt::RightDockWidgetArea, pane);
        window.resize(900, 500);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Resetting after the window appears drops anything sent while showing, so each test sees
        // only the commands from its own input.
        vek.Reset();
    }

    QWidget* Control(int id) const { return pane->Dialog().Control(id); }

    QMainWindow window;
    CJOGPane* pane = new CJOGPane(context.Get(), &window);
};

TEST_F(JogWidgetTest, APressOnForwardJogReleasedElsewhereKeepsTheMotorJogging)
{
    QWidget* forward = Control(1069);
    QWidget* negative = Control(1068);
    QWidget* exitButton = Control(1645);
    ASSERT_NE(forward, nullptr);
    // Qt hands the release to the pressed button; the pointer's place decides.
    QTest::mousePress(forward, Qt::LeftButton);
    // The release goes to the pressed button at a point over the exit button, and only "#1j+" may
    // be sent, with no stop.
    QTest::mouseRelease(forward, Qt::LeftButton, {},
                        forward->mapFromGlobal(exitButton->mapToGlobal(QPoint(5, 5))));
    EXPECT_THAT(SentCommands(vek), ElementsAre("#1j+"));

    vek.Reset();
    QTest::mousePress(negative, Qt::LeftButton);
    // Releasing over the same button stops the jog with "#1j/".
    QTest::mouseRelease(negative, Qt::LeftButton);
    EXPECT_THAT(SentCommands(vek), ElementsAre("#1j-", "#1j/"));

    vek.Reset();
    // Clicking control 1055 sends "#1j/" alone.
    QTest::mouseClick(Control(1055), Qt::LeftButton);
    EXPECT_THAT(SentCommands(vek), ElementsAre("#1j/"));
}

TEST_F(JogWidgetTest, ShiftArrowsJogUntilReleasedUnlessShiftWasLetGoFirst)
{
    QWidget* focus = Control(1059);
    focus->setFocus();
    // Shift+Left starts "#1j-" and releasing it with Shift held sends "#1j/". Shift+Up starts
    // "#2j+", but Shift was let go before Up, so no stop follows.
    QTest::keyPress(focus, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyRelease(focus, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyPress(focus, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyRelease(focus, Qt::Key_Up, Qt::NoModifier);
    // Together these three presses add only "#1j:1000".
    QTest::keyPress(focus, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyPress(focus, Qt::Key_Right, Qt::NoModifier);
    QTest::keyPress(focus, Qt::Key_A, Qt::ShiftModifier);
    EXPECT_THAT(SentCommands(vek), ElementsAre("#1j-", "#1j/", "#2j+", "#1j:1000"));
}

TEST_F(JogWidgetTest, UnitListsConvertTheShownPointAndExitHidesThePane)
{
    // The definition reply gives a scale of 1000, so switching the unit list shows the 2500 typed
    // in the start field as 2.5, and the jog sends 2500 again.
    vek.SetReply("#1->", "#1->1000X");
    auto* start = static_cast<QLineEdit*>(Control(1059));
    start->setText("2500");
    static_cast<QComboBox*>(Control(1005))->setCurrentIndex(1);
    EXPECT_EQ(start->text(), "2.5");
    QTest::mouseClick(Control(1061), Qt::LeftButton);
    EXPECT_EQ(SentCommands(vek).back(), "#1j=2500");

    // Clicking 1661 changes the button's caption to "EndGat".
    QTest::mouseClick(Control(1661), Qt::LeftButton);
    EXPECT_EQ(static_cast<QPushButton*>(Control(1661))->text(), "EndGat");

    QTest::mouseClick(Control(1645), Qt::LeftButton);
    EXPECT_FALSE(pane->isVisible());
}

TEST_F(JogWidgetTest, HomingShowsItsCaptionsAndEndsWithTheMessageOnTheInterfaceThread)
{
    // English is chosen so the captions and the end message can be compared as text.
    context.Get().ToolSettings().language = CToolSettings::kEnglish;
    vek.SetReply("M102", "1");
    auto* button = static_cast<QPushButton*>(Control(1070));
    EXPECT_EQ(button->text(), "Zero return");
    QTest::mouseClick(button, Qt::LeftButton);
    // While homing runs, the button reads "Stop zero"; it goes back to "Zero return" after the
    // prompter shows the end message exactly once.
    EXPECT_TRUE(PumpUntil([&] { return button->text() == "Stop zero"; }, 1000));
    ASSERT_TRUE(PumpUntil([&] { return context.Prompter().CallCount() == 1; }, 3000));
    EXPECT_EQ(context.Prompter().LastCall()->text, "Return to zero end!");
    EXPECT_TRUE(PumpUntil([&] { return button->text() == "Zero return"; }, 1000));
    EXPECT_EQ(SentCommands(vek).back(), "#1HM");
}

TEST_F(MotorWidgetsTest, DriveHomingSettingsShowAndWriteTheDrivesValues)
{
    vek.SetReply("i356", "3000");
    vek.SetReply("i355", "17");
    // The dialog reads i355 and i356 when it is built: entry 17 of the 36 methods is chosen and
    // the first speed reads 3000.
    auto* dialog = new gohomeSettingDlg(link, 3);
    QPointer<gohomeSettingDlg> alive(dialog);
    EXPECT_EQ(dialog->MethodList()->count(), 36);
    EXPECT_EQ(dialog->MethodList()->currentIndex(), 17);
    EXPECT_EQ(dialog->FirstSpeed()->text(), "3000");
    dialog->MethodList()->setCurrentIndex(34);
    dialog->ZeroOffset()->setText("-5");
    vek.Reset();
    QTest::mouseClick(dialog->findChild<QPushButton*>("c1754"), Qt::LeftButton);
    // Clicking c1754 writes i355 to i359 in order; i357 and i358 have no scripted reply, so they
    // are written empty.
    EXPECT_THAT(SentCommands(vek), ElementsAre("i355=34", "i356=3000", "i357=", "i358=", "i359=-5"));
    dialog->show();
    QTest::mouseClick(dialog->findChild<QPushButton*>("c1755"), Qt::LeftButton);
    // QPointer becomes null once the dialog, closed through c1755, has deleted itself.
    EXPECT_TRUE(PumpUntil([&] { return alive.isNull(); }, 1000)) << "the window deletes itself when closed";
}

} // namespace

namespace {

// Renders the three panes; with VERUDA_PNG_DIR set, saves them there to be looked at.
TEST_F(MotorWidgetsTest, ThePanesRenderTheirControls)
{
    vek.SetReply("ver", "VEK:20230621");
    link.GetFirmwareVersion(true);
    vek.SetReply("#1MS", "2169");
    vek.SetReply("#1P", "-12345.6");
    vek.SetReply("#13P", "777");
    QMainWindow window;
    auto* status = new CMotorStatusPane(context.Get(), &window);
    auto* position = new CPSNPane(context.Get(), &window);
    auto* jog = new CJOGPane(context.Get(), &window);
    window.addDockWidget(Qt::LeftDockWidgetArea, position);
    window.addDockWidget(Qt::LeftDockWidgetArea, status);
    window.addDockWidget(Qt::RightDockWidgetArea, jog);
    window.resize(1100, 720);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // "-12345.6" shows as "-12345", so the value is cut toward zero rather than rounded down.
    ASSERT_TRUE(PumpUntil([&] { return position->Dialog().Values()->GetText(0) == "-12345"; }));
    ASSERT_TRUE(PumpUntil([&] { return status->Dialog().Logic().StatusWord() == 2169; }));
    PumpFor(50);
    const QString folder = qEnvironmentVariable("VERUDA_PNG_DIR");
    // Each pane has to render larger than 100 by 100 pixels; with the folder set, it is saved
    // under its object name.
    for (QWidget* pane : std::initializer_list<QWidget*>{status, position, jog}) {
        const QImage image = pane->grab().toImage();
        EXPECT_GT(image.width(), 100);
        EXPECT_GT(image.height(), 100);
        if (!folder.isEmpty()) {
            EXPECT_TRUE(image.save(QDir(folder).filePath(pane->objectName() + ".png")));
        }
    }
}

} // namespace

namespace {

TEST_F(MotorWidgetsTest, TheMainWindowStopsAndStartsBothMonitorsWithTheConnection)
{
    QTemporaryDir folder;
    MainFrameOptions options;
    options.profilePath = QDir(folder.path()).filePath("profile.ini");
    // Only the position and status panes are given factories; each monitor is then registered with
    // AddMonitor so the frame can stop and start it.
    options.panes[PaneId::Position] =
        PaneSpec{[this](QWidget* parent) { return new CPSNPane(context.Get(), parent); }, {}};
    options.panes[PaneId::Status] =
        PaneSpec{[this](QWidget* parent) { return new CMotorStatusPane(context.Get(), parent); }, {}};
    CMainFrame frame(context.Get(), std::move(options));
    auto* position = qobject_cast<CPSNPane*>(frame.Pane(PaneId::Position));
    auto* status = qobject_cast<CMotorStatusPane*>(frame.Pane(PaneId::Status));
    ASSERT_NE(position, nullptr);
    ASSERT_NE(status, nullptr);
    frame.AddMonitor(position->Monitor());
    frame.AddMonitor(status->Monitor());
    frame.show();
    frame.Layout().ShowAndActivate(PaneId::Position);
    const auto running = [&] {
        return position->Dialog().Logic().IsRunning() && status->Dialog().Logic().IsRunning();
    };
    const auto stopped = [&] {
        return !position->Dialog().Logic().IsRunning() && !status->Dialog().Logic().IsRunning();
    };
    // Showing the position pane starts its worker, and both monitors must be running before the
    // connection changes.
    ASSERT_TRUE(PumpUntil(running));

    // A lost connection stops both workers at once, and no motor query may go out in the next 350
    // ms.
    frame.OnReconnected(false);
    EXPECT_TRUE(stopped());
    vek.Reset();
    PumpFor(350);
    EXPECT_THAT(SentCommandsStartingWith(vek, "#"), IsEmpty());

    // Started again on a reopened link, the position monitor also while hidden.
    position->hide();
    frame.OnReconnected(true);
    EXPECT_TRUE(running());
    EXPECT_TRUE(PumpUntil([&] { return !SentCommandsStartingWith(vek, "#16P").empty(); }));

    // Closing the frame stops both workers.
    frame.close();
    EXPECT_TRUE(stopped());
}

} // namespace

namespace {

// Every control of the dialog lies inside the area the dialog shows.
void ExpectAllControlsShown(const CJOGDialog& dialog, const QString& language)
{
    // Neither scroll bar may show, and each child visible within Content, mapped into the dialog's
    // coordinates, must lie inside the dialog's rect.
    EXPECT_FALSE(dialog.VerticalBar()->isVisible()) << language.toStdString();
    EXPECT_FALSE(dialog.HorizontalBar()->isVisible()) << language.toStdString();
    const QRect shown = dialog.rect();
    for (const QWidget* child : dialog.Content()->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(dialog.Content()))
            continue;
        const QRect place(child->mapTo(&dialog, QPoint(0, 0)), child->size());
        EXPECT_TRUE(shown.contains(place))
            << language.toStdString() << ": " << child->metaObject()->className() << " \""
            << child->objectName().toStdString() << "\" at " << place.x() << "," << place.y() << " "
            << place.width() << "x" << place.height() << " outside " << shown.width() << "x"
            << shown.height();
    }
}

class JogWindowSizeTest : public MotorWidgetsTest
{
protected:
    // Tests here install Chinese, so English is put back for the tests that follow.
    void TearDown() override { InstallUiLanguage(static_cast<int>(UiLanguage::English)); }

    // A main window with the jog pane and stand-ins for the others, laid
    // out as the application does.
    struct Frame
    {
        // Builds one dock per PaneTable entry: a real jog pane and named empty docks for the rest,
        // all owned by window. layout is declared last, so it is destroyed before window.
        explicit Frame(CAppContext& context)
        {
            for (const PaneInfo& info : PaneTable()) {
                panes[PaneIndex(info.pane)] =
                    info.pane == PaneId::Jog ? jog = new CJOGPane(context, &window)
                                             : new QDockWidget(QString::fromLatin1(info.objectName), &window);
            }
            window.setCentralWidget(new QWidget(&window));
            window.resize(1024, 768);
            layout = std::make_unique<CPaneLayout>(window, panes);
            layout->DockAtStart();
            window.show();
        }

        QMainWindow window;
        PaneArray panes{};
        CJOGPane* jog = nullptr;
        std::unique_ptr<CPaneLayout> layout;
    };
};

TEST_F(JogWindowSizeTest, TheJogWindowOpensShowingAllItsControlsInBothLanguages)
{
    const QString folder = qEnvironmentVariable("VERUDA_PNG_DIR");
    for (const UiLanguage language : {UiLanguage::English, UiLanguage::SimplifiedChinese}) {
        // The name labels failure messages and the saved image files.
        const QString name = language == UiLanguage::English ? "en" : "zh_CN";
        InstallUiLanguage(static_cast<int>(language));
        // A new Frame is built after each language is installed, and the jog window must fit its
        // controls in either language.
        Frame frame(context.Get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame.window));
        frame.layout->ShowFloating(PaneId::Jog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.jog));
        PumpFor(50);
        ExpectAllControlsShown(frame.jog->Dialog(), name);
        if (!folder.isEmpty()) {
            EXPECT_TRUE(frame.jog->grab().save(QDir(folder).filePath("jog-" + name + ".png")));
        }
    }
}

TEST_F(JogWindowSizeTest, TheJogWindowComesBackAtTheSizeTheUserGaveIt)
{
    Frame frame(context.Get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame.window));
    frame.layout->ShowFloating(PaneId::Jog);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.jog));
    // A size grown by 120 by 80 has to come back after hiding and showing the window again.
    const QSize larger = frame.jog->size() + QSize(120, 80);
    frame.jog->resize(larger);
    PumpFor(20);
    frame.jog->hide();
    frame.layout->ShowFloating(PaneId::Jog);
    PumpFor(20);
    EXPECT_EQ(frame.jog->size(), larger);
    // Called again while open, it takes the size that shows all controls.
    frame.layout->ShowFloating(PaneId::Jog);
    PumpFor(20);
    ExpectAllControlsShown(frame.jog->Dialog(), "en");
}

// The size the user gave the jog window outlives the run: a new main window
// reading the same profile opens it at that size.
TEST_F(JogWindowSizeTest, TheJogWindowReopensAtItsSizeAfterARestart)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("profile.ini");
    QSize given;
    {
        Frame frame(context.Get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame.window));
        frame.layout->ShowFloating(PaneId::Jog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.jog));
        // Taller than it opens, and within the screen, which bounds it.
        const QSize screen = frame.jog->screen()->availableGeometry().size();
        // Bounded by the screen so the resize can take effect; the height check makes sure the
        // saved size differs from the opening one, or the restart would prove nothing.
        given = (frame.jog->size() + QSize(60, 40)).boundedTo(screen);
        ASSERT_GT(given.height(), frame.jog->height());
        frame.jog->resize(given);
        PumpFor(20);
        QSettings profile(path, QSettings::IniFormat);
        // The profile is written while the window has its new size; the frame is destroyed at the
        // end of the block, before the second one reads it.
        frame.layout->SaveFloatingSizes(profile);
    }
    Frame frame(context.Get());
    frame.layout->ReadFloatingSizes(QSettings(path, QSettings::IniFormat));
    frame.layout->ShowFloating(PaneId::Jog);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.jog));
    PumpFor(20);
    EXPECT_EQ(frame.jog->size(), given);
}

// What the profile holds is not trusted to fit: garbage or a size that would
// cut controls off opens at the fitting size, a huge one at the screen's.
TEST_F(JogWindowSizeTest, AnUnfitSavedSizeGivesWayToOneThatShowsEverything)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    struct Case
    {
        const char* name;
        QVariant saved;
        bool boundedByScreen;
    };
    // A string, a negative size or one too small must open at the fitting size; 20000 by 20000
    // must be cut to the screen.
    const Case cases[] = {
        {"garbage", QStringLiteral("wide enough"), false},
        {"negative", QSize(-5, 300), false},
        {"too small", QSize(120, 60), false},
        {"larger than the screen", QSize(20000, 20000), true},
    };
    for (const Case& c : cases) {
        const QString path = folder.filePath(QString::fromLatin1(c.name) + ".ini");
        // Each case writes its JogWindowSize value to its own profile, so no case reads another's
        // value.
        QSettings(path, QSettings::IniFormat).setValue("JogWindowSize", c.saved);
        Frame frame(context.Get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame.window));
        frame.layout->ReadFloatingSizes(QSettings(path, QSettings::IniFormat));
        frame.layout->ShowFloating(PaneId::Jog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.jog)) << c.name;
        PumpFor(20);
        if (c.boundedByScreen) {
            EXPECT_LE(frame.jog->width(), screen.width()) << c.name;
            EXPECT_LE(frame.jog->height(), screen.height()) << c.name;
        } else {
            ExpectAllControlsShown(frame.jog->Dialog(), c.name);
            // The fitting size is the jog pane's floating rect widened to at least its size hint.
            const QSize fitting =
                CPaneLayout::FloatingRect(PaneId::Jog).size().expandedTo(frame.jog->sizeHint());
            EXPECT_EQ(frame.jog->size(), fitting) << c.name;
        }
    }
}

} // namespace
