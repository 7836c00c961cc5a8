/*
 * Exercises the main window, CMainFrame, through the MainFrameTest fixture, which builds a fresh
 * frame for each MakeFrame call. That frame sits on a link that cannot open, a recording prompter
 * and a profile file owned by the test. Most tests drive the frame through
 * frame.Commands().Execute or an action's trigger. They then check panes, ribbon buttons, prompts,
 * the stored settings text or logged output lines. Several tests call QApplication::processEvents
 * after resizing or showing, because dock geometry only settles once the event loop has run.
 * TearDown destroys the frame and puts English back, so a language installed by one test does not
 * reach the next.
 */
#include "app/ui/MainFrame.h"

#include "MainFrameTestSupport.h"
#include "app/core/AppTexts.h"
#include "app/core/Monitor.h"
#include "app/ui/AppLook.h"
#include "app/ui/CommandRouter.h"
#include "app/ui/MainCommands.h"
#include "app/ui/Ribbon.h"
#include "support/RecordingLog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDockWidget>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gmock/gmock.h>
#include <set>

namespace {

// Builds a fresh AppTexts on each call, so the result follows whatever UI language is installed at
// that moment; the language test relies on this by reading a text before and after switching.
QString Text(int id)
{
    return AppTexts().Text(id);
}

// --- Creation

struct LinkCase
{
    // Written into the comm settings before the frame is made; the cases below cover 0, 1 and 2.
    int commType;
    // Port the link must report: the serial port (3) for type 0, the IP port (5123) for types 1
    // and 2.
    int expectedPort;
    // Parameter the link must report: the serial parameters for type 0, the IP address for the
    // other types.
    const char* expectedParameter;
};

// Runs once per LinkCase, each instance with its own fixture, link and settings.
class MainFrameLinkTest : public MainFrameTest, public ::testing::WithParamInterface<LinkCase>
{
};

TEST_P(MainFrameLinkTest, ConfiguresTheLinkFromTheSettingsAndGoesOfflineWhenItCannotOpen)
{
    const LinkCase& c = GetParam();
    // Both the serial and the IP settings are filled in every case, so the reported port and
    // parameter show which pair the comm type selected.
    m_comm.commType = c.commType;
    m_comm.serialPort = 3;
    m_comm.serialParas = "57600,N,8,1";
    m_comm.ipPort = 5123;
    m_comm.ipAddress = "10.1.2.3";
    // Making the frame opens the link; the fixture's link cannot open, so the frame marks it
    // offline.
    MakeFrame();

    EXPECT_EQ(m_link.LinkNumber(), 1);
    EXPECT_EQ(m_link.CommType(), c.commType);
    EXPECT_EQ(m_link.Port(), c.expectedPort);
    EXPECT_EQ(m_link.ParamText(), c.expectedParameter);
    EXPECT_TRUE(m_link.IsOffline());
    // ASSERT rather than EXPECT: LastCall is dereferenced below, so the test stops here unless
    // exactly one prompt was made.
    ASSERT_EQ(m_prompter.CallCount(), 1u);
    // The single prompt is a warning with text 31108 in the current language and the application
    // name as its title.
    EXPECT_EQ(m_prompter.LastCall()->text, Text(31108));
    EXPECT_EQ(m_prompter.LastCall()->icon, PromptIcon::Warning);
    EXPECT_EQ(m_prompter.LastCall()->title, QStringLiteral("VerUda"));
}

// Types 1 and 2 both expect the IP pair, so only type 0 reads the serial settings.
INSTANTIATE_TEST_SUITE_P(CommTypes, MainFrameLinkTest,
                         ::testing::Values(LinkCase{0, 3, "57600,N,8,1"}, LinkCase{1, 5123, "10.1.2.3"},
                                           LinkCase{2, 5123, "10.1.2.3"}));

TEST_F(MainFrameTest, EightPanesWithTheirCaptionsIdsAndPlaces)
{
    CMainFrame& frame = MakeFrame();
    // PaneTable gives each pane its caption id, object name, id and start area; NoDockWidgetArea
    // marks a pane that starts floating and hidden.
    for (const PaneInfo& info : PaneTable()) {
        QDockWidget* pane = frame.Pane(info.pane);
        ASSERT_NE(pane, nullptr);
        // Names the pane in any failure message from this iteration.
        SCOPED_TRACE(info.objectName);
        EXPECT_EQ(pane->windowTitle(), Text(info.captionId));
        EXPECT_EQ(pane->objectName(), QString::fromLatin1(info.objectName));
        // The pane id travels as the dynamic property "paneId" on the dock widget.
        EXPECT_EQ(pane->property("paneId").toInt(), info.id);
        EXPECT_EQ(pane->allowedAreas(), Qt::AllDockWidgetAreas);
        EXPECT_TRUE(pane->features().testFlag(QDockWidget::DockWidgetFloatable));
        EXPECT_TRUE(pane->features().testFlag(QDockWidget::DockWidgetMovable));
        EXPECT_TRUE(pane->features().testFlag(QDockWidget::DockWidgetClosable));
        if (info.area == Qt::NoDockWidgetArea) {
            EXPECT_TRUE(pane->isFloating());
            EXPECT_FALSE(pane->isVisible());
        } else {
            EXPECT_EQ(frame.dockWidgetArea(pane), info.area);
            EXPECT_FALSE(pane->isFloating());
            EXPECT_TRUE(pane->isVisible());
        }
    }
    // Ids must be distinct: a duplicate would shrink the set below kPaneCount.
    std::set<int> ids;
    for (const PaneInfo& info : PaneTable())
        ids.insert(info.id);
    EXPECT_EQ(ids.size(), kPaneCount);
    // 41006 belongs to the progress bar, which carries the same "paneId" property, so no pane may
    // use it.
    EXPECT_EQ(ids.count(41006), 0u) << "the progress bar's id";
}

TEST_F(MainFrameTest, ProgressBarWaitsHiddenAtTheRightOfTheStatusBar)
{
    CMainFrame& frame = MakeFrame();
    QProgressBar* progress = frame.ProgressBar();
    ASSERT_NE(progress, nullptr);
    // Parented to the status bar rather than docked.
    EXPECT_EQ(progress->parentWidget(), frame.statusBar());
    EXPECT_EQ(progress->property("paneId").toInt(), 41006);
    EXPECT_TRUE(progress->isHidden());
    EXPECT_EQ(progress->width(), 200);
    EXPECT_EQ(progress->minimum(), 0);
    EXPECT_EQ(progress->maximum(), 100);
    // The Highlight role of the bar's own palette is set to pure blue.
    EXPECT_EQ(progress->palette().color(QPalette::Highlight), QColor(0, 0, 255));
}

TEST_F(MainFrameTest, DocumentsAreClosableTabsAndNameTheWindow)
{
    CMainFrame& frame = MakeFrame();
    EXPECT_EQ(frame.Documents()->viewMode(), QMdiArea::TabbedView);
    EXPECT_TRUE(frame.Documents()->tabsClosable());
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("VerUda"));
    // AddDocument places the widget in a sub-window of the documents area and returns that
    // QMdiSubWindow.
    auto* document = new QWidget;
    document->setWindowTitle(QStringLiteral("cplc.cc"));
    frame.AddDocument(document);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("cplc.cc - VerUda"));
    frame.Documents()->closeAllSubWindows();
    // With no document left, the title falls back to the application name alone.
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("VerUda"));
}

TEST_F(MainFrameTest, ACrampedDocumentAreaAsksThePanesForRoom)
{
    CMainFrame& frame = MakeFrame();
    int asked = 0;
    // The callback only counts, so the test sees how often the frame asked for room without any
    // pane moving.
    frame.SetMakeRoomForDocuments([&asked] { ++asked; });
    frame.showNormal();
    frame.resize(1600, 1000);
    // Hiding every dock widget leaves the whole central area to the documents, so the first check
    // starts with ample room.
    for (QDockWidget* pane : frame.findChildren<QDockWidget*>())
        pane->hide();
    // Lets the resize and the hides take effect before AddDocument measures the area.
    QApplication::processEvents();
    frame.AddDocument(new QWidget);
    EXPECT_EQ(asked, 0) << "room enough";

    // The ASSERT checks that the area really is cramped, under 200 pixels high, before the call is
    // expected.
    frame.resize(400, 150);
    QApplication::processEvents();
    ASSERT_LT(frame.Documents()->height(), 200);
    frame.AddDocument(new QWidget);
    // Asked exactly once: adding to the cramped area calls the callback, while adding to the roomy
    // one did not.
    EXPECT_EQ(asked, 1);
}

// --- Ribbon

TEST_F(MainFrameTest, RibbonOffersEveryCommandInItsCategoryAndDisablesThoseNotServedYet)
{
    CMainFrame& frame = MakeFrame();
    CRibbon* ribbon = frame.Ribbon();
    ASSERT_NE(ribbon, nullptr);
    // Tabs follow RibbonCategories in order, and the page lookup below relies on tab i holding
    // category value i.
    const auto categories = RibbonCategories();
    ASSERT_EQ(ribbon->count(), static_cast<int>(categories.size()));
    for (int i = 0; i < ribbon->count(); ++i)
        EXPECT_EQ(ribbon->tabText(i), CategoryText(categories[i]));
    EXPECT_EQ(ribbon->tabText(0), QStringLiteral("Start"));
    // Index 6 is the seventh category, so at least seven tabs exist.
    EXPECT_EQ(ribbon->tabText(6), QStringLiteral("Advanced operations"));

    for (const CommandInfo& command : MainCommands()) {
        SCOPED_TRACE(command.name);
        QToolButton* button = ribbon->Button(command.id);
        // A command gets a button only when it has a category and is not marked chineseRibbonOnly.
        const bool onRibbon = command.category != RibbonCategory::None && !command.chineseRibbonOnly;
        // Comparing presence with the expectation catches both absent buttons and stray ones.
        ASSERT_EQ(button != nullptr, onRibbon);
        if (!onRibbon)
            continue;
        EXPECT_EQ(button->text(), CommandText(command));
        // The category value doubles as the tab index, so the button must sit inside that tab's
        // page widget.
        const int page = static_cast<int>(command.category);
        EXPECT_TRUE(ribbon->widget(page)->isAncestorOf(button));
    }
    // Served by the main window itself, or by a pane without a body yet.
    EXPECT_TRUE(frame.Commands().Action(Cmd::kFlashSave)->isEnabled());
    EXPECT_TRUE(frame.Commands().Action(Cmd::kBasicLayout)->isEnabled());
    // These have buttons but no handler in a default frame; registering a tool window enables a
    // command, as a later test shows.
    EXPECT_FALSE(frame.Commands().Action(Cmd::kJog)->isEnabled());
    EXPECT_FALSE(frame.Commands().Action(Cmd::kMotorSettings)->isEnabled());
    EXPECT_FALSE(frame.Commands().Action(Cmd::kHeightDownload)->isEnabled());
    // Execute reports false for a disabled command.
    EXPECT_FALSE(frame.Commands().Execute(Cmd::kMotorSettings));
}

TEST_F(MainFrameTest, ChineseRibbonAddsItsOwnCommandsInChinese)
{
    m_tool.language = CToolSettings::kSimplifiedChinese;
    // Installed before the frame is built, so the ribbon is made in Chinese; TearDown restores
    // English.
    InstallUiLanguage(m_tool.language);
    CMainFrame& frame = MakeFrame();
    // Each of these commands must get a button once the ribbon is built in Chinese.
    for (const int id : {Cmd::kGalvoCorrection, Cmd::kHeightUpload, Cmd::kHeightDownload})
        EXPECT_NE(frame.Ribbon()->Button(id), nullptr) << id;
    EXPECT_EQ(frame.Ribbon()->tabText(0), QString::fromUtf8("开始"));
    EXPECT_EQ(frame.Ribbon()->Button(Cmd::kTerminal)->text(), QString::fromUtf8("终端"));
    EXPECT_EQ(frame.Ribbon()->Button(Cmd::kCustomizeRibbon)->text(), QString::fromUtf8("自定义功能区"));
}

TEST_F(MainFrameTest, MainButtonAndStyleMenuHoldTheirCommands)
{
    CMainFrame& frame = MakeFrame();
    // Menu actions carry their command id in data(), which is how each entry is matched to a
    // command here.
    const QList<QAction*> main = frame.Ribbon()->MainButton()->menu()->actions();
    ASSERT_EQ(main.size(), 2);
    EXPECT_EQ(main[0]->data().toInt(), Cmd::kAbout);
    EXPECT_EQ(main[1]->data().toInt(), Cmd::kExit);
    const QList<QAction*> looks = frame.Ribbon()->StyleButton()->menu()->actions();
    ASSERT_EQ(looks.size(), 5);
    // The style entries use consecutive ids 215 to 219, one per look.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(looks[i]->data().toInt(), 215 + i);
    EXPECT_EQ(looks[0]->text(), QStringLiteral("Office 2007 (BilueStyle)(&B)"));
    const QList<QAction*> languages = frame.Ribbon()->Button(Cmd::kLanguage)->menu()->actions();
    // The language button's menu holds exactly the two choices, Chinese first.
    ASSERT_EQ(languages.size(), 2);
    EXPECT_EQ(languages[0]->data().toInt(), Cmd::kLanguageChinese);
    EXPECT_EQ(languages[1]->data().toInt(), Cmd::kLanguageEnglish);
}

TEST_F(MainFrameTest, ExitClosesTheWindow)
{
    CMainFrame& frame = MakeFrame();
    bool closed = false;
    // The lambda only records that the frame's own closed signal fired.
    QObject::connect(&frame, &CMainFrame::closed, [&] { closed = true; });
    // Exit closes the frame: closed is emitted and the window is no longer visible.
    EXPECT_TRUE(frame.Commands().Execute(Cmd::kExit));
    EXPECT_TRUE(closed);
    EXPECT_FALSE(frame.isVisible());
}

// --- Layouts

TEST_F(MainFrameTest, AdvancedThenBasicLayoutPutThePanesInPlace)
{
    CMainFrame& frame = MakeFrame();
    frame.resize(1920, 1200); // room for every pane at its layout size
    // Shorthand for looking up a pane's dock widget by id.
    auto pane = [&](PaneId id) { return frame.Pane(id); };

    // Advanced layout: list on the left, terminal and output tabbed at the bottom, position and
    // status hidden.
    ASSERT_TRUE(frame.Commands().Execute(Cmd::kAdvancedLayout));
    // Dock areas and sizes only settle after the event loop runs.
    QApplication::processEvents();
    EXPECT_EQ(frame.dockWidgetArea(pane(PaneId::List)), Qt::LeftDockWidgetArea);
    EXPECT_EQ(frame.dockWidgetArea(pane(PaneId::Terminal)), Qt::BottomDockWidgetArea);
    EXPECT_EQ(frame.dockWidgetArea(pane(PaneId::Output)), Qt::BottomDockWidgetArea);
    EXPECT_TRUE(frame.tabifiedDockWidgets(pane(PaneId::Terminal)).contains(pane(PaneId::Output)));
    EXPECT_TRUE(pane(PaneId::List)->isVisible());
    EXPECT_TRUE(pane(PaneId::Terminal)->isVisible());
    EXPECT_FALSE(pane(PaneId::Position)->isVisible());
    EXPECT_FALSE(pane(PaneId::Status)->isVisible());
    EXPECT_EQ(pane(PaneId::List)->width(), CPaneLayout::kAdvancedListWidth);
    // The bottom-left corner belongs to the left area, which lets the list run the full height of
    // the window.
    EXPECT_EQ(frame.corner(Qt::BottomLeftCorner), Qt::LeftDockWidgetArea) << "list as high as the window";

    // Applied again, the output is not attached anew: it stays hidden.
    ASSERT_TRUE(frame.Commands().Execute(Cmd::kAdvancedLayout));
    EXPECT_FALSE(pane(PaneId::Output)->isVisible());
    EXPECT_TRUE(pane(PaneId::Terminal)->isVisible());
    // At most one tab beside the terminal, so a repeat does not stack duplicate tabs.
    EXPECT_LE(frame.tabifiedDockWidgets(pane(PaneId::Terminal)).size(), 1);

    // Basic layout: output at the bottom, position, terminal and status on the left, list on top,
    // floating panes hidden.
    ASSERT_TRUE(frame.Commands().Execute(Cmd::kBasicLayout));
    EXPECT_EQ(frame.dockWidgetArea(pane(PaneId::Output)), Qt::BottomDockWidgetArea);
    EXPECT_TRUE(frame.tabifiedDockWidgets(pane(PaneId::Terminal)).isEmpty());
    for (const PaneId id : {PaneId::Position, PaneId::Terminal, PaneId::Status})
        EXPECT_EQ(frame.dockWidgetArea(pane(id)), Qt::LeftDockWidgetArea);
    EXPECT_EQ(frame.dockWidgetArea(pane(PaneId::List)), Qt::TopDockWidgetArea);
    for (const PaneId id : {PaneId::Output, PaneId::Position, PaneId::Terminal, PaneId::Status, PaneId::List})
        EXPECT_TRUE(pane(id)->isVisible()) << PaneInfoOf(id).objectName;
    // Side by side, left to right, at their layout widths.
    QApplication::processEvents(); // the window lays itself out
    EXPECT_LT(pane(PaneId::Position)->x(), pane(PaneId::Terminal)->x());
    EXPECT_LT(pane(PaneId::Terminal)->x(), pane(PaneId::Status)->x());
    // Layout sizes: terminal 400 wide, output 180 high, list 690 high, the same as the start sizes
    // checked in the next test.
    EXPECT_EQ(pane(PaneId::Terminal)->width(), 400);
    EXPECT_EQ(pane(PaneId::Output)->height(), 180);
    EXPECT_EQ(pane(PaneId::List)->height(), 690);
    for (const PaneId id : {PaneId::Jog, PaneId::Plot, PaneId::Gantry})
        EXPECT_FALSE(pane(id)->isVisible());
}

TEST_F(MainFrameTest, PanesTakeTheirStartSizesOnceTheWindowIsShown)
{
    // Built by hand instead of with MakeFrame, which would resize to 1920 x 1080 and show before
    // the test could pick 1920 x 1200.
    auto frame = std::make_unique<CMainFrame>(m_context, MainFrameOptions{{}, ProfilePath()});
    frame->resize(1920, 1200);
    frame->show();
    QApplication::processEvents(); // the first show lays the window out
    // Start sizes: position and status 300 wide, terminal 400 wide, output 180 high, list 690
    // high.
    EXPECT_EQ(frame->Pane(PaneId::Position)->width(), 300);
    EXPECT_EQ(frame->Pane(PaneId::Terminal)->width(), 400);
    EXPECT_EQ(frame->Pane(PaneId::Status)->width(), 300);
    EXPECT_EQ(frame->Pane(PaneId::Output)->height(), 180);
    EXPECT_EQ(frame->Pane(PaneId::List)->height(), 690);
}

// Document that ignores every close event, so closing it never succeeds.
class RefusingDocument : public QWidget
{
protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

TEST_F(MainFrameTest, BasicLayoutClosesTheDocumentsThatAgree)
{
    CMainFrame& frame = MakeFrame();
    frame.AddDocument(new QWidget);
    frame.AddDocument(new QWidget);
    // Basic layout first closes the documents; every one that accepts its close event goes away.
    ASSERT_TRUE(frame.Commands().Execute(Cmd::kBasicLayout));
    EXPECT_TRUE(frame.Documents()->subWindowList().isEmpty());

    frame.AddDocument(new RefusingDocument);
    frame.AddDocument(new QWidget);
    ASSERT_TRUE(frame.Commands().Execute(Cmd::kBasicLayout));
    // The refusing document stays, but the plain one beside it still closes, so one refusal does
    // not stop the others.
    EXPECT_EQ(frame.Documents()->subWindowList().size(), 1);
}

// A pane body laid out at 500 x 200.
class SizedBody : public QWidget
{
public:
    using QWidget::QWidget;
    // A floating pane brought back by its command takes this size, as the 500 x 200 check below
    // shows.
    QSize sizeHint() const override { return QSize(500, 200); }
};

TEST_F(MainFrameTest, FloatingPanesShowInTheirRectanglesThenMoveToTheirCorner)
{
    MainFrameOptions options;
    // Each floating pane gets a body with the 500 x 200 hint through its create hook.
    for (const PaneId id : {PaneId::Jog, PaneId::Plot, PaneId::Gantry}) {
        // The hook receives a parent widget and returns the dock widget the frame uses for this
        // pane.
        options.panes[id].create = [](QWidget* parent) {
            auto* pane = new QDockWidget(parent);
            pane->setWidget(new SizedBody(pane));
            return pane;
        };
    }
    CMainFrame& frame = MakeFrame(std::move(options));
    // Each command paired with the floating pane it shows.
    const std::pair<int, PaneId> commands[] = {
        {Cmd::kPlot, PaneId::Plot}, {Cmd::kJog, PaneId::Jog}, {Cmd::kGantryDoubleDrive, PaneId::Gantry}};
    for (const auto& [command, id] : commands) {
        SCOPED_TRACE(PaneInfoOf(id).objectName);
        QDockWidget* pane = frame.Pane(id);
        // The first run floats the pane and places it exactly at its FloatingRect.
        ASSERT_TRUE(frame.Commands().Execute(command));
        EXPECT_TRUE(pane->isVisible());
        EXPECT_TRUE(pane->isFloating());
        EXPECT_EQ(pane->geometry(), CPaneLayout::FloatingRect(id));

        // Moved away by hand, then the command runs again.
        pane->move(700, 30);
        ASSERT_TRUE(frame.Commands().Execute(command));
        // A repeat moves the pane back to its rectangle's corner but sizes it from the body's
        // hint, not from the rectangle.
        EXPECT_EQ(pane->geometry().topLeft(), CPaneLayout::FloatingRect(id).topLeft());
        EXPECT_EQ(pane->geometry().size(), QSize(500, 200));
    }
    // A QRect made from two points includes both: Plot spans 1300 x 900, Jog 800 x 260 (400..1199
    // by 400..659) and Gantry 550 x 250.
    EXPECT_EQ(CPaneLayout::FloatingRect(PaneId::Plot), QRect(QPoint(100, 100), QPoint(1399, 999)));
    EXPECT_EQ(CPaneLayout::FloatingRect(PaneId::Jog), QRect(QPoint(400, 400), QPoint(1199, 659)));
    EXPECT_EQ(CPaneLayout::FloatingRect(PaneId::Gantry), QRect(QPoint(600, 400), QPoint(1149, 649)));
}

TEST_F(MainFrameTest, PaneCommandsShowTheirPaneOnceItHasABody)
{
    MainFrameOptions options;
    // The terminal pane gets a line edit as its body through the create hook.
    options.panes[PaneId::Terminal].create = [](QWidget* parent) {
        auto* pane = new QDockWidget(parent);
        pane->setWidget(new QLineEdit(pane));
        return pane;
    };
    CMainFrame& frame = MakeFrame(std::move(options));
    EXPECT_FALSE(frame.Commands().Action(Cmd::kMotorStatus)->isEnabled());
    QDockWidget* terminal = frame.Pane(PaneId::Terminal);
    // A pane from a custom hook still receives its caption, text 31114.
    EXPECT_EQ(terminal->windowTitle(), Text(31114));
    // Closing the pane by hand only hides it.
    terminal->close();
    ASSERT_FALSE(terminal->isVisible());
    // kTerminal shows the pane again, docked in the left area.
    ASSERT_TRUE(frame.Commands().Execute(Cmd::kTerminal));
    EXPECT_TRUE(terminal->isVisible());
    EXPECT_EQ(frame.dockWidgetArea(terminal), Qt::LeftDockWidgetArea);
}

// --- Save To FLASH

TEST_F(MainFrameTest, SaveToFlashOfflineSucceedsSilently)
{
    CMainFrame& frame = MakeFrame();
    // Drops the offline warning made while building the frame, so the counts below start from
    // zero.
    m_prompter.Clear();
    ASSERT_TRUE(m_link.IsOffline());
    EXPECT_FALSE(frame.IsFlashSaved());
    // Offline, the save counts as done: the flag turns on and nothing is prompted.
    ASSERT_TRUE(frame.Commands().Execute(Cmd::kFlashSave));
    EXPECT_TRUE(frame.IsFlashSaved());
    EXPECT_EQ(m_prompter.CallCount(), 0u);
    // No override cursor is left set after the command.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainFrameTest, SaveToFlashThatFailsSaysSoAndKeepsTheFlag)
{
    CMainFrame& frame = MakeFrame();
    m_prompter.Clear();
    m_link.ClearOffline(); // not open: the exchange fails
    // Execute returns true because the command ran; its outcome shows in the flag and in the
    // prompt.
    ASSERT_TRUE(frame.Commands().Execute(Cmd::kFlashSave));
    EXPECT_FALSE(frame.IsFlashSaved());
    ASSERT_EQ(m_prompter.CallCount(), 1u);
    EXPECT_EQ(m_prompter.LastCall()->text, Text(31132));
    EXPECT_EQ(m_prompter.LastCall()->icon, PromptIcon::Error);
    // No override cursor remains on the failure path either.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Set to true first, to show that a failed save does not clear an earlier success.
    frame.SetFlashSaved(true);
    ASSERT_TRUE(frame.Commands().Execute(Cmd::kFlashSave));
    EXPECT_TRUE(frame.IsFlashSaved()) << "a failure leaves the flag as it was";
}

// --- Language

TEST_F(MainFrameTest, LanguageCommandsMarkTheCurrentOneAndStoreAChange)
{
    // Settings and context both start in English, so the English action comes out checked.
    m_tool.language = CToolSettings::kEnglish;
    m_context.SetEnglish(true);
    CMainFrame& frame = MakeFrame();
    QAction* chinese = frame.Commands().Action(Cmd::kLanguageChinese);
    QAction* english = frame.Commands().Action(Cmd::kLanguageEnglish);
    EXPECT_TRUE(english->isChecked());
    EXPECT_FALSE(chinese->isChecked());
    m_prompter.Clear();

    english->trigger(); // the same language: nothing at all
    EXPECT_EQ(m_prompter.CallCount(), 0u);
    EXPECT_TRUE(english->isChecked());
    // SettingsText yields an empty string when no settings file was written.
    EXPECT_TRUE(SettingsText().empty());

    const QString restartTip = Text(31210); // shown in the language it replaces
    chinese->trigger();
    ASSERT_EQ(m_prompter.CallCount(), 1u);
    EXPECT_EQ(m_prompter.LastCall()->text, restartTip);
    // The change updates the tool settings, the context's English flag and the stored settings
    // file.
    EXPECT_EQ(m_tool.language, CToolSettings::kSimplifiedChinese);
    EXPECT_FALSE(m_context.IsEnglish());
    // Stored under the key Language as zh_cn; the streamed text prints the whole file on failure.
    EXPECT_NE(SettingsText().find("Language=zh_cn"), std::string::npos) << SettingsText();
    EXPECT_TRUE(chinese->isChecked());
    EXPECT_FALSE(english->isChecked());
    // Windows made from now on come in Chinese; the ribbon keeps its language.
    EXPECT_EQ(Text(31114), QString::fromUtf8("终端"));
    EXPECT_EQ(frame.Ribbon()->Button(Cmd::kTerminal)->text(), QStringLiteral("Terminal"));

    // Choosing the current language again prompts nothing further.
    chinese->trigger();
    EXPECT_EQ(m_prompter.CallCount(), 1u);

    // Switching back is a change too: another prompt, and Language=en is stored.
    english->trigger();
    EXPECT_EQ(m_prompter.CallCount(), 2u);
    EXPECT_TRUE(m_context.IsEnglish());
    EXPECT_NE(SettingsText().find("Language=en"), std::string::npos) << SettingsText();
}

// The outcome of Save To FLASH and of a language that cannot be stored is a
// line in the output window; only the failed save keeps its message box.
TEST_F(MainFrameTest, SaveToFlashAndAnUnstoredLanguageWriteTheirLine)
{
    CMainFrame& frame = MakeFrame();
    RecordingLog output;
    // The recording log is removed before the checks, so no later output can reach this local.
    m_context.SetOutputLog(&output);
    m_prompter.Clear();

    ASSERT_TRUE(frame.Commands().Execute(Cmd::kFlashSave)); // offline: succeeds
    m_link.ClearOffline();                                  // not open: fails
    ASSERT_TRUE(frame.Commands().Execute(Cmd::kFlashSave));
    // One box only: the offline success writes its line without a prompt.
    EXPECT_EQ(m_prompter.CallCount(), 1u) << "the failure's box only";

    // Points the settings path into a folder that does not exist, so storing the language fails.
    m_tool.filePath = m_app.Path("missing/Settings.ini");
    frame.Commands().Action(Cmd::kLanguageChinese)->trigger();
    EXPECT_EQ(m_tool.language, CToolSettings::kSimplifiedChinese) << "holds for this run";
    m_context.SetOutputLog(nullptr);

    // Information lines carry kInformation as their colour, failures kFailure.
    const Rgb blue = IOutputLog::kInformation;
    const Rgb red = IOutputLog::kFailure;
    // Exactly three lines, each ending in CR LF: the success, the failure, and text 61842 with the
    // settings path filled in.
    EXPECT_THAT(
        output.lines,
        ::testing::ElementsAre(
            LoggedLine{"Saved to FLASH.\r\n", blue}, LoggedLine{"Save to FLASH failed.\r\n", red},
            LoggedLine{AppTexts().Text(61842).arg(QString::fromStdString(m_tool.filePath)) + "\r\n", red}));
}

TEST_F(MainFrameTest, TraditionalChineseMarksNeitherAndEitherChoiceIsAChange)
{
    m_tool.language = CToolSettings::kTraditionalChinese;
    CMainFrame& frame = MakeFrame();
    QAction* chinese = frame.Commands().Action(Cmd::kLanguageChinese);
    // Traditional Chinese matches neither action, so both start unchecked.
    EXPECT_FALSE(chinese->isChecked());
    EXPECT_FALSE(frame.Commands().Action(Cmd::kLanguageEnglish)->isChecked());
    m_prompter.Clear();
    // Choosing Chinese counts as a change from Traditional: it prompts and stores Simplified
    // Chinese.
    chinese->trigger();
    EXPECT_EQ(m_prompter.CallCount(), 1u);
    EXPECT_EQ(m_tool.language, CToolSettings::kSimplifiedChinese);
    EXPECT_TRUE(chinese->isChecked());
}

TEST_F(MainFrameTest, LanguageButtonOnlyOpensItsMenu)
{
    CMainFrame& frame = MakeFrame();
    m_prompter.Clear();
    const int before = m_tool.language;
    // The button's own command succeeds yet changes nothing; the choice is made in its menu, which
    // InstantPopup opens on any press.
    EXPECT_TRUE(frame.Commands().Execute(Cmd::kLanguage));
    EXPECT_EQ(m_tool.language, before);
    EXPECT_EQ(m_prompter.CallCount(), 0u);
    EXPECT_EQ(frame.Ribbon()->Button(Cmd::kLanguage)->popupMode(), QToolButton::InstantPopup);
}

// --- Looks

TEST_F(MainFrameTest, LookIsKeptInTheProfileAndMarkedInTheStyleMenu)
{
    {
        // The braces only end the reference's scope; m_frame lives on until MakeFrame below
        // replaces it.
        CMainFrame& frame = MakeFrame();
        // The default look is Blue, marked on style command 215.
        EXPECT_EQ(frame.Look(), AppLook::Blue);
        EXPECT_TRUE(frame.Commands().Action(215)->isChecked());
        // 217 selects Silver: the check moves, and the application palette and Fusion style
        // follow.
        ASSERT_TRUE(frame.Commands().Execute(217));
        EXPECT_EQ(frame.Look(), AppLook::Silver);
        EXPECT_TRUE(frame.Commands().Action(217)->isChecked());
        EXPECT_FALSE(frame.Commands().Action(215)->isChecked());
        EXPECT_EQ(QApplication::palette().color(QPalette::Window),
                  PaletteOf(AppLook::Silver).color(QPalette::Window));
        EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    }
    // The profile key ApplicationLook holds the command id, 217.
    EXPECT_EQ(QSettings(ProfilePath(), QSettings::IniFormat).value("ApplicationLook").toInt(), 217);
    // A new frame on the same profile comes back in Silver.
    CMainFrame& again = MakeFrame();
    EXPECT_EQ(again.Look(), AppLook::Silver);
    EXPECT_TRUE(again.Commands().Action(217)->isChecked());

    // 207 lies outside 215..219, so reading it gives the default look.
    QSettings(ProfilePath(), QSettings::IniFormat).setValue("ApplicationLook", 207);
    EXPECT_EQ(MakeFrame().Look(), AppLook::Blue) << "an unknown look falls back to the default";
}

TEST(AppLookTest, FiveDistinctPalettes)
{
    std::set<QRgb> windows;
    for (const AppLook look : AppLooks())
        windows.insert(PaletteOf(look).color(QPalette::Window).rgb());
    // Five looks give five different window colours; the neighbours of the range, 214 and 220, are
    // not looks.
    EXPECT_EQ(windows.size(), 5u);
    EXPECT_FALSE(IsAppLook(214));
    EXPECT_FALSE(IsAppLook(220));
}

// --- Tool windows

struct ToolWindowCounter
{
    // Counts factory calls, so a test can tell reuse of a window from re-creation.
    int made = 0;
};

TEST_F(MainFrameTest, OnceWindowsComeBackWithTheirStateNewWindowsAreMadeAnew)
{
    CMainFrame& frame = MakeFrame();
    ToolWindowCounter once;
    ToolWindowCounter fresh;
    // Returns a factory bound to one counter; each call makes a dialog with a line edit that
    // carries state.
    auto makeEditor = [](ToolWindowCounter& counter) {
        return [&counter](QWidget* parent) -> QWidget* {
            ++counter.made;
            auto* dialog = new QDialog(parent);
            new QLineEdit(dialog);
            return dialog;
        };
    };
    // A command without a registered window is disabled, and registering one enables it.
    EXPECT_FALSE(frame.Commands().Action(Cmd::kLaser)->isEnabled());
    frame.RegisterToolWindow(Cmd::kLaser, makeEditor(once));          // once, owned by the main window
    frame.RegisterToolWindow(Cmd::kMotorSettings, makeEditor(fresh)); // new, shown normal
    EXPECT_TRUE(frame.Commands().Action(Cmd::kLaser)->isEnabled());
    EXPECT_TRUE(frame.Commands().Action(Cmd::kMotorSettings)->isEnabled());

    ASSERT_TRUE(frame.Commands().Execute(Cmd::kLaser));
    // QPointer turns null when the window is deleted, which is how these tests detect destruction.
    QPointer<QWidget> laser = frame.ToolWindows().Window(Cmd::kLaser);
    ASSERT_NE(laser, nullptr);
    // The window kept for reuse is parented to the frame.
    EXPECT_EQ(laser->parentWidget(), &frame);
    laser->findChild<QLineEdit*>()->setText(QStringLiteral("50 kHz"));
    laser->close();
    ASSERT_FALSE(laser->isVisible());
    ASSERT_TRUE(frame.Commands().Execute(Cmd::kLaser));
    // The same window comes back, shown again with its text, and the factory ran only once.
    EXPECT_EQ(frame.ToolWindows().Window(Cmd::kLaser), laser.data());
    EXPECT_TRUE(laser->isVisible());
    EXPECT_EQ(laser->findChild<QLineEdit*>()->text(), QStringLiteral("50 kHz"));
    EXPECT_EQ(once.made, 1);

    ASSERT_TRUE(frame.Commands().Execute(Cmd::kMotorSettings));
    QPointer<QWidget> first = frame.ToolWindows().Window(Cmd::kMotorSettings);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parentWidget(), nullptr) << "not owned: a top-level window of its own";
    first->findChild<QLineEdit*>()->setText(QStringLiteral("motor 3"));
    // The second run deletes the first window at once, with no event loop turn, and builds a
    // fresh, empty one.
    ASSERT_TRUE(frame.Commands().Execute(Cmd::kMotorSettings));
    EXPECT_EQ(first, nullptr) << "the earlier window is gone";
    QWidget* second = frame.ToolWindows().Window(Cmd::kMotorSettings);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(second->findChild<QLineEdit*>()->text().isEmpty());
    EXPECT_EQ(fresh.made, 2);

    // Every tool window goes with the main window.
    QPointer<QWidget> unowned = second;
    // Resetting m_frame deletes the parentless window and the frame-owned one alike.
    m_frame.reset();
    EXPECT_EQ(unowned, nullptr);
    EXPECT_EQ(laser, nullptr);
}

TEST_F(MainFrameTest, ModalWindowsRunAndAreGone)
{
    CMainFrame& frame = MakeFrame();
    int runs = 0;
    QPointer<QDialog> last;
    // Factory for a modal window: a zero-delay timer accepts the dialog once an event loop is
    // running.
    frame.RegisterToolWindow(Cmd::kTransfer, [&](QWidget* parent) -> QWidget* {
        ++runs;
        auto* dialog = new QDialog(parent);
        last = dialog;
        // No event loop is run by the test, so the timer can only fire while Execute runs the
        // dialog to completion.
        QTimer::singleShot(0, dialog, [dialog] {
            EXPECT_TRUE(dialog->isModal());
            dialog->accept();
        });
        return dialog;
    });
    // Each run calls the factory again, so two runs give two calls.
    ASSERT_TRUE(frame.Commands().Execute(Cmd::kTransfer));
    ASSERT_TRUE(frame.Commands().Execute(Cmd::kTransfer));
    EXPECT_EQ(runs, 2);
    // After it is accepted, the dialog is deleted and not kept as the command's window.
    EXPECT_EQ(last, nullptr);
    EXPECT_EQ(frame.ToolWindows().Window(Cmd::kTransfer), nullptr);
}

TEST_F(MainFrameTest, WindowListNamesDocumentsAndToolWindows)
{
    CMainFrame& frame = MakeFrame();
    auto* document = new QWidget;
    document->setWindowTitle(QStringLiteral("prog1"));
    frame.AddDocument(document);
    frame.RegisterToolWindow(Cmd::kIoInputStatus, [](QWidget* parent) -> QWidget* {
        auto* window = new QDialog(parent);
        window->setWindowTitle(QStringLiteral("I/O Input Status"));
        return window;
    });
    // Opens the tool window so that it gets an entry in the list.
    frame.Commands().Execute(Cmd::kIoInputStatus);
    // The window list menu is found by its object name, WindowList.
    auto* list = frame.findChild<QMenu*>(QStringLiteral("WindowList"));
    ASSERT_NE(list, nullptr);
    // The list is filled when the menu is about to show, so the test emits that signal itself.
    emit list->aboutToShow();
    QStringList texts;
    // Separators are skipped; documents come before tool windows, each listed by its window title.
    for (QAction* action : list->actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    EXPECT_EQ(texts, (QStringList{QStringLiteral("prog1"), QStringLiteral("I/O Input Status")}));
}

// --- Monitors, connection and closing

class CountingMonitor : public IMonitor
{
public:
    // Each Start and Stop is counted, so tests can check how often the frame switched the monitor.
    void Start() override { ++starts; }
    void Stop() override { ++stops; }
    int starts = 0;
    int stops = 0;
};

TEST_F(MainFrameTest, ReconnectionRestartsOrStopsTheMonitorsAndTellsThePanes)
{
    MainFrameOptions options;
    int welcomes = 0;
    // The second hook runs on every reconnection, whether the link came back online or not.
    options.panes[PaneId::Terminal] = PaneSpec{[](QWidget* parent) { return new QDockWidget(parent); },
                                               [&welcomes](QDockWidget&) { ++welcomes; }};
    CMainFrame& frame = MakeFrame(std::move(options));
    CountingMonitor status;
    CountingMonitor position;
    frame.AddMonitor(status);
    frame.AddMonitor(position);
    frame.AddMonitor(status); // once only

    // true starts each monitor once and calls the pane hook; false stops them and calls the hook
    // again.
    frame.OnReconnected(true);
    EXPECT_EQ(welcomes, 1);
    EXPECT_EQ(status.starts, 1);
    EXPECT_EQ(position.starts, 1);
    frame.OnReconnected(false);
    EXPECT_EQ(welcomes, 2);
    EXPECT_EQ(status.stops, 1);
    EXPECT_EQ(position.stops, 1);

    // A removed monitor receives no further calls.
    frame.RemoveMonitor(position);
    frame.OnReconnected(true);
    EXPECT_EQ(status.starts, 2);
    EXPECT_EQ(position.starts, 1);
}

TEST_F(MainFrameTest, ClosingStopsTheMonitorsFirstAndStaysWhenADocumentRefuses)
{
    CMainFrame& frame = MakeFrame();
    CountingMonitor monitor;
    frame.AddMonitor(monitor);
    int closedSignals = 0;
    QObject::connect(&frame, &CMainFrame::closed, [&] { ++closedSignals; });

    // Kept so that it can be removed by hand later, since it will refuse to close.
    QMdiSubWindow* refusing = frame.AddDocument(new RefusingDocument);
    // The refusing document vetoes the close: monitors were stopped first, then started again
    // because the window stays.
    EXPECT_FALSE(frame.close());
    EXPECT_EQ(monitor.stops, 1);
    EXPECT_EQ(monitor.starts, 1) << "watching again while the window stays";
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(closedSignals, 0);

    frame.OnReconnected(false); // the link went offline: they stand
    // After going offline the monitors are stopped, so this failed close must not start them.
    EXPECT_FALSE(frame.close());
    EXPECT_EQ(monitor.starts, 1) << "standing monitors stay standing";

    // Removing and deleting the refusing sub-window leaves nothing to veto the close.
    frame.Documents()->removeSubWindow(refusing);
    delete refusing;
    QPointer<QWidget> tool;
    frame.RegisterToolWindow(Cmd::kMoveTest, [&](QWidget* parent) -> QWidget* {
        tool = new QDialog(parent);
        return tool;
    });
    frame.Commands().Execute(Cmd::kMoveTest);
    ASSERT_NE(tool, nullptr);
    // Now the close succeeds, emits closed once and destroys the open tool window.
    EXPECT_TRUE(frame.close());
    EXPECT_EQ(closedSignals, 1);
    EXPECT_EQ(tool, nullptr) << "tool windows are destroyed on closing";
}

} // namespace
