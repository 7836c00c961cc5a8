// The variable window's widgets: editors placed over the value cell, Enter
// writing the value, the status line, mode switching, row colours, and a
// picture of the window in both languages.

#include "variables/VekVarDlg.h"

#include "VariablesTestSupport.h"
#include "app/core/UiLanguage.h"
#include "link/ui/LinkHealthMonitor.h"
#include "variables/DBListCtrl.h"
#include "variables/RefreshBtnT.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

// Fixture for the variable window: opens the scripted link, selects English and sets eight motors,
// which is why the motor number box holds 8 entries.
class VekVarDlgTest : public ScriptedLinkTest
{
protected:
    void SetUp() override
    {
        OpenLink();
        context.Get().SetEnglish(true);
        context.Get().SetMotorCount(8);
    }

    // Restores English because PictureInBothLanguages installs Simplified Chinese, and the next
    // test must not start with it.
    void TearDown() override { InstallUiLanguage(CToolSettings::kEnglish); }

    // Builds a window in the given mode with no parent, then shows it and waits until it is
    // active, because the keyboard and focus tests need it to hold focus. EXPECT is used because
    // gtest's ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<CVekVarDlg> Show(int mode = CVekVarDlgLogic::kIMode)
    {
        auto window = std::make_unique<CVekVarDlg>(context.Get(), mode, nullptr, VERUDA_PARAM_DB);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }

    // Scans column 0 for an exact name match and returns -1 when none is found, so callers
    // ASSERT_GE before using the row.
    static int RowOf(const CVekVarDlg& window, const QString& name)
    {
        for (int row = 0; row < window.List()->rowCount(); ++row) {
            if (window.List()->item(row, 0)->text() == name)
                return row;
        }
        return -1;
    }

    CTestAppContext context{link};
};

TEST_F(VekVarDlgTest, EditBoxOverTheValueCellWritesOnEnter)
{
    // The reply is scripted before Show because showing the window reads every row of the list.
    vek.SetReply("I124", "100");
    const auto window = Show();
    EXPECT_EQ(window->CategoryBox()->currentText(), "Motor setting");
    EXPECT_EQ(window->NumberBox()->count(), 8);
    const int row = RowOf(*window, "I124");
    ASSERT_GE(row, 0);
    EXPECT_EQ(window->List()->item(row, 2)->text(), "100");

    // The click is on column 1, yet the editor is placed over the value cell in column 2. It
    // starts at the cell's top-left corner, is 15 pixels narrower than the cell, and opens with
    // the current text selected so that typing replaces it.
    window->ClickCell(row, 1);
    ASSERT_TRUE(window->EditBox()->isVisible());
    const QRect cell = window->List()->CellRect(row, 2);
    EXPECT_EQ(window->EditBox()->geometry().topLeft(), cell.topLeft());
    EXPECT_EQ(window->EditBox()->width(), cell.width() - 15);
    EXPECT_EQ(window->EditBox()->selectedText(), "100");

    // Clears the recorded calls so that the only call left to check is the write.
    vek.Reset();
    QTest::keyClicks(window->EditBox(), "250");
    QTest::keyClick(window->EditBox(), Qt::Key_Return);
    // The write carries six decimals, while the list shows four ("250.0000"), and a successful
    // write closes the editor.
    EXPECT_THAT(vek.Calls(), ElementsAre(WriteCall("I124=250.000000")));
    EXPECT_EQ(window->List()->item(row, 2)->text(), "250.0000");
    EXPECT_EQ(window->StatusLine()->text(), "Set success!");
    EXPECT_FALSE(window->EditBox()->isVisible());

    // Enter on another control still reaches the window, but with the editor closed there is
    // nothing left to write.
    QTest::keyClick(window->CategoryBox(), Qt::Key_Return);
    EXPECT_EQ(vek.Calls().size(), 1u) << "a second Enter writes nothing";
}

// Enter reaches the window from any control: once the list changed, the old
// text must not go to the variable now in the editor's row (I07 of "Global
// Settings", an enumeration whose range check would be skipped).
TEST_F(VekVarDlgTest, EnterAfterTheListChangedWritesNothing)
{
    const auto window = Show();
    const int row = RowOf(*window, "I107");
    ASSERT_GE(row, 0);
    window->ClickCell(row, 2);
    ASSERT_TRUE(window->EditBox()->isVisible());
    window->EditBox()->setText("10000");
    // Changing the category rebuilds the list, so the editor's row now holds I07 while the editor
    // still holds "10000".
    window->CategoryBox()->setCurrentIndex(0);
    ASSERT_EQ(window->CategoryBox()->currentText(), "Global Settings");
    ASSERT_EQ(window->List()->item(row, 0)->text(), "I07");
    vek.Reset();
    QTest::keyClick(window->CategoryBox(), Qt::Key_Return);
    EXPECT_TRUE(vek.Calls().empty());
    EXPECT_NE(window->StatusLine()->text(), "Set success!");
}

TEST_F(VekVarDlgTest, SpinButtonsStepAndOutOfRangeStaysOpen)
{
    const auto window = Show();
    const int row = RowOf(*window, "I124");
    window->ClickCell(row, 2);
    ASSERT_TRUE(window->EditBox()->isVisible());
    // Stepping up from 99999.5 gives "100000.0000", shown with four decimals, and the editor stays
    // open.
    window->EditBox()->setText("99999.5");
    auto* up = window->findChild<QToolButton*>("SpinUp");
    ASSERT_NE(up, nullptr);
    ASSERT_TRUE(up->isVisible());
    QTest::mouseClick(up, Qt::LeftButton);
    ASSERT_TRUE(window->EditBox()->isVisible());
    EXPECT_EQ(window->EditBox()->text(), "100000.0000");

    // 100001 is out of range: CommitEditor writes nothing, shows the range message and keeps the
    // editor open so the value can be corrected.
    window->EditBox()->setText("100001");
    vek.Reset();
    window->CommitEditor();
    EXPECT_TRUE(vek.Calls().empty());
    EXPECT_EQ(window->StatusLine()->text(), "Set the value not in the range!");
    EXPECT_TRUE(window->StatusLine()->isVisible());
    EXPECT_TRUE(window->EditBox()->isVisible());
}

TEST_F(VekVarDlgTest, LeavingTheEditBoxCommitsButSwitchingWindowsDoesNot)
{
    const auto window = Show();
    const int row = RowOf(*window, "I124");
    window->ClickCell(row, 2);
    window->EditBox()->setText("42");
    vek.Reset();
    // Focus lost because the window was deactivated (ActiveWindowFocusReason) neither writes nor
    // closes the editor.
    QFocusEvent deactivated(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(window->EditBox(), &deactivated);
    EXPECT_TRUE(vek.Calls().empty());
    EXPECT_TRUE(window->EditBox()->isVisible());

    // Focus lost to a mouse click elsewhere commits the value and closes the editor.
    QFocusEvent clickedElsewhere(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(window->EditBox(), &clickedElsewhere);
    EXPECT_THAT(vek.Calls(), ElementsAre(WriteCall("I124=42.000000")));
    EXPECT_FALSE(window->EditBox()->isVisible());
}

TEST_F(VekVarDlgTest, DropDownListsTheChoicesAndWritesTheChosenNumber)
{
    vek.SetReply("I302", "1");
    const auto window = Show();
    // Selects the third motor number, which puts I302 in the list. That variable has a list of
    // choices, so a drop-down opens instead of the edit box.
    window->NumberBox()->setCurrentIndex(2);
    const int row = RowOf(*window, "I302");
    window->ClickCell(row, 2);
    ASSERT_TRUE(window->DropDown()->isVisible());
    // Reply "1" is shown as the matching choice's label, and choosing index 6 writes 6.
    EXPECT_EQ(window->DropDown()->currentText(), "1-Pulse output");
    window->DropDown()->setCurrentIndex(6);
    vek.Reset();
    window->CommitEditor();
    EXPECT_THAT(vek.Calls(), ElementsAre(WriteCall("I302=6.000000")));
}

TEST_F(VekVarDlgTest, ReopeningInTheOtherModeSwitchesCategories)
{
    const auto window = Show();
    // The other mode replaces the categories and has 3 columns, where this mode has 5. Its second
    // category hides the number box.
    window->Reopen(CVekVarDlgLogic::kMMode);
    EXPECT_EQ(window->CategoryBox()->currentText(), "Special IO for motor");
    EXPECT_EQ(window->List()->columnCount(), 3);
    window->CategoryBox()->setCurrentIndex(1);
    EXPECT_FALSE(window->NumberBox()->isVisible());
    EXPECT_EQ(window->List()->horizontalHeaderItem(2)->text(), "Value");
    window->Reopen(CVekVarDlgLogic::kIMode);
    EXPECT_EQ(window->CategoryBox()->currentText(), "Motor setting");
    EXPECT_EQ(window->List()->columnCount(), 5);
}

// However the window was left, asking for it again shows it with an empty
// status line (showing puts the edit hint there first); a hidden window reads
// its list once, in the mode asked for.
TEST_F(VekVarDlgTest, ReopeningEndsWithAnEmptyStatus)
{
    // Each case closes the window or leaves it shown, then reopens it in the same or the other
    // mode.
    struct Case
    {
        const char* name;
        bool hidden;
        int mode;
        const char* category;
    };
    const Case cases[] = {
        {"shown, same mode", false, CVekVarDlgLogic::kIMode, "Motor setting"},
        {"hidden, same mode", true, CVekVarDlgLogic::kIMode, "Motor setting"},
        {"hidden, other mode", true, CVekVarDlgLogic::kMMode, "Special IO for motor"},
        {"shown, other mode", false, CVekVarDlgLogic::kMMode, "Special IO for motor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto window = Show();
        // Showing puts the edit hint in the status line, so a check that it is empty later proves
        // that Reopen cleared it.
        ASSERT_EQ(window->StatusLine()->text(),
                  "Please select or enter the set value to press enter, or click to end elsewhere");
        if (c.hidden)
            window->close();
        vek.Reset();
        window->Reopen(c.mode);
        window->show(); // as the main window then does
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->CategoryBox()->currentText(), c.category);
        EXPECT_TRUE(window->StatusLine()->text().isEmpty());
        // Expected reads: one per row when the window was hidden or the mode changed, and none
        // when it was reopened shown in the same mode.
        const size_t reads = c.hidden || c.mode != CVekVarDlgLogic::kIMode ? window->List()->rowCount() : 0;
        EXPECT_EQ(vek.Calls().size(), reads);
    }
}

TEST_F(VekVarDlgTest, RowsAlternateSkyBlueAndPeach)
{
    const auto window = Show();
    // Clears the selection and the current cell so no highlight covers the row background. The
    // sample point is 3 pixels inside the right edge of column 0, at the vertical centre, away
    // from the text.
    window->List()->clearSelection();
    window->List()->setCurrentCell(-1, -1);
    const QImage image = window->List()->viewport()->grab().toImage();
    const QRect first = window->List()->CellRect(0, 0);
    const QRect second = window->List()->CellRect(1, 0);
    EXPECT_EQ(QColor(image.pixel(first.right() - 3, first.center().y())), QColor(135, 206, 235));
    EXPECT_EQ(QColor(image.pixel(second.right() - 3, second.center().y())), QColor(255, 218, 185));
}

// Pixels of the value cell in exactly this colour: glyphs are drawn in the
// cell's text colour, so a grey value has grey pixels and no black ones.
int PixelsOf(const CVekVarDlg& window, int row, const QColor& colour)
{
    // Counts exact colour matches over the whole value cell. QRect's right() and bottom() are
    // inclusive, hence the <= bounds.
    const QImage image = window.List()->viewport()->grab().toImage();
    const QRect cell = window.List()->CellRect(row, CDBListData::kValueColumn);
    int count = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            count += QColor(image.pixel(x, y)) == colour ? 1 : 0;
    return count;
}

TEST_F(VekVarDlgTest, AValueReadWithoutAReplyShowsTheLastOneGreyedWithItsTimeOnHover)
{
    vek.SetReply("I124", "100");
    const auto window = Show();
    const int row = RowOf(*window, "I124");
    ASSERT_GE(row, 0);
    window->List()->clearSelection();
    window->List()->setCurrentCell(-1, -1);
    const QColor black(0, 0, 0);
    const QColor grey(105, 105, 105);
    // A live value is drawn in black with no grey pixels.
    EXPECT_FALSE(window->List()->IsValueHeld(row));
    EXPECT_GT(PixelsOf(*window, row, black), 0);
    EXPECT_EQ(PixelsOf(*window, row, grey), 0);

    // A timed-out refresh keeps the last text, greys it and adds a tooltip to the value cell only,
    // so the name column's tooltip stays empty.
    vek.SetReply("I124", "", VEK_E_TIMEOUT);
    QTest::mouseClick(window->RefreshButton(), Qt::LeftButton);
    window->List()->clearSelection();
    window->List()->setCurrentCell(-1, -1);
    QTableWidgetItem* cell = window->List()->item(row, CDBListData::kValueColumn);
    EXPECT_EQ(cell->text(), "100") << "the last value, not a blank";
    EXPECT_TRUE(window->List()->IsValueHeld(row));
    EXPECT_TRUE(cell->toolTip().startsWith("No reply from the controller since "))
        << cell->toolTip().toStdString();
    EXPECT_EQ(PixelsOf(*window, row, black), 0);
    EXPECT_GT(PixelsOf(*window, row, grey), 0);
    EXPECT_TRUE(window->List()->item(row, 0)->toolTip().isEmpty()) << "only the value is held";

    // A value written now is the controller's, and shows live.
    window->ClickCell(row, 2);
    QTest::keyClicks(window->EditBox(), "250");
    QTest::keyClick(window->EditBox(), Qt::Key_Return);
    // A successful write makes the row live again and clears the tooltip.
    EXPECT_EQ(window->List()->item(row, 2)->text(), "250.0000");
    EXPECT_FALSE(window->List()->IsValueHeld(row));
    EXPECT_TRUE(window->List()->item(row, 2)->toolTip().isEmpty());

    vek.SetReply("I124", "120");
    QTest::mouseClick(window->RefreshButton(), Qt::LeftButton);
    // A refreshed value is shown as the reply text ("120"), not in the four-decimal form used
    // after a write.
    EXPECT_EQ(window->List()->item(row, 2)->text(), "120");
    EXPECT_FALSE(window->List()->IsValueHeld(row));
}

// The window follows the link's health without reading again: two timed-out
// calls elsewhere grey what it shows, and only a new read makes it live.
TEST_F(VekVarDlgTest, ValuesOnShowGoStaleWhenTheLinkStopsAnswering)
{
    // The health monitor is set in the context only while the window is shown. Clearing it
    // afterwards proves that the window keeps following the monitor it got at show time.
    CLinkHealthMonitor health(link);
    context.Get().SetLinkHealth(&health);
    vek.SetReply("I124", "100");
    const auto window = Show();
    context.Get().SetLinkHealth(nullptr);
    const int row = RowOf(*window, "I124");
    ASSERT_GE(row, 0);
    ASSERT_FALSE(window->List()->IsValueHeld(row));

    // Two timed-out queries through the link put the monitor in NotAnswering; processEvents
    // delivers the change to the window.
    vek.SetReply("P1", "", VEK_E_TIMEOUT);
    std::string reply;
    link.Query("P1", reply);
    link.Query("P1", reply);
    QCoreApplication::processEvents();
    ASSERT_EQ(health.State(), ELinkState::NotAnswering);
    const QTableWidgetItem* cell = window->List()->item(row, CDBListData::kValueColumn);
    EXPECT_EQ(cell->text(), "100");
    EXPECT_TRUE(window->List()->IsValueHeld(row));
    EXPECT_TRUE(cell->toolTip().startsWith("No reply from the controller since "))
        << cell->toolTip().toStdString();

    // A good call outcome restores the link's health, but values stay greyed until the refresh
    // button reads them again.
    health.OnCallOutcome(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->List()->IsValueHeld(row)) << "not read again yet";
    vek.SetReply("I124", "120");
    QTest::mouseClick(window->RefreshButton(), Qt::LeftButton);
    EXPECT_EQ(window->List()->item(row, 2)->text(), "120");
    EXPECT_FALSE(window->List()->IsValueHeld(row));
}

TEST_F(VekVarDlgTest, ClosingOnlyHides)
{
    // Closing only hides the window, so showing it again still finds its rows.
    const auto window = Show();
    window->close();
    EXPECT_FALSE(window->isVisible());
    window->show();
    EXPECT_GT(window->List()->rowCount(), 0);
}

TEST_F(VekVarDlgTest, PictureInBothLanguages)
{
    vek.SetReply("I324", "100");
    vek.SetReply("I302", "1");
    // Runs once per language. Each pass selects the third motor number, opens the editor on I324,
    // checks the translated headers and saves a PNG of the whole window in the current directory.
    for (const bool english : {true, false}) {
        InstallUiLanguage(english ? CToolSettings::kEnglish : CToolSettings::kSimplifiedChinese);
        context.Get().SetEnglish(english);
        const auto window = Show();
        window->NumberBox()->setCurrentIndex(2);
        window->ClickCell(RowOf(*window, "I324"), 2);
        EXPECT_EQ(window->List()->horizontalHeaderItem(2)->text(), english ? "Value" : "值");
        EXPECT_EQ(window->List()->horizontalHeaderItem(0)->text(), english ? "Item" : "设置项");
        const QString path = QDir::current().filePath(english ? "VekVarDlg_en.png" : "VekVarDlg_zh.png");
        EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
    }
}

} // namespace
