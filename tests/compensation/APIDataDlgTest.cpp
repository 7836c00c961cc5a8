// The interferometer data window on an offline link (scale ratio 1000,
// downloads succeed): manual points to a table, the validity grades and the
// download guard, files of each kind and broken ones, and its look in both
// languages (PNGs with VERUDA_PNG_DIR set).
#include "compensation/APIDataDlg.h"

#include "app/core/Prompter.h"
#include "app/core/UiLanguage.h"
#include "compensation/ErrorPlotView.h"
#include "link/ControllerLink.h"
#include "support/TestAppContext.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test builds a dialog on an offline link and reads the dialog's messages back through the
// context's prompter.
class APIDataDlgTest : public ::testing::Test
{
protected:
    // The link is set offline before any dialog exists, so downloads in these tests succeed
    // without a controller.
    APIDataDlgTest() { link.SetOffline(); }
    // One test switches the language; restoring English afterwards stops that global setting from
    // reaching later tests.
    void TearDown() override { InstallUiLanguage(static_cast<int>(UiLanguage::English)); }

    std::unique_ptr<CAPIDataDlg> Make(int sign = 1)
    {
        // The dialog asks this callback for its target: motor 3, which gives the "#3T" prefix of
        // the tables, and the given zero side.
        return std::make_unique<CAPIDataDlg>(context.Get(), [sign] {
            return CompensationTarget{3, sign, true};
        });
    }
    static void Type(CAPIDataDlg& dialog, int field, const QString& text)
    {
        // Fields are picked by their position among the dialog's line edits: index 1 is the point
        // count and index 3 the step, so a change in widget order moves them.
        const auto edits = dialog.findChildren<QLineEdit*>();
        edits[field]->setText(text);
    }
    // Points and step as typed, then the actual values put in the list.
    void Manual(CAPIDataDlg& dialog, const QStringList& actuals, int step)
    {
        dialog.SetManualMode(true);
        Type(dialog, 1, QString::number(actuals.size()));
        Type(dialog, 3, QString::number(step));
        dialog.GeneratePoints();
        // Typed as the user does: a click on the cell, the value, Enter.
        auto* list = dialog.findChild<QTableWidget*>();
        for (int row = 0; row < actuals.size(); ++row) {
            // Column 2 of the list holds the actual values; a click there opens the shared cell
            // editor.
            ClickCell(*list, row, 2);
            QTest::keyClicks(CellEditor(*list), actuals[row]);
            QTest::keyClick(CellEditor(*list), Qt::Key_Return);
        }
        dialog.BuildFromList();
    }
    static void ClickCell(QTableWidget& list, int row, int column)
    {
        const QRect rect = list.visualItemRect(list.item(row, column));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rect.center());
    }
    // The cell editor is one QLineEdit under the viewport, and it moves from row to row rather
    // than being recreated.
    static QLineEdit* CellEditor(QTableWidget& list) { return list.viewport()->findChild<QLineEdit*>(); }
    QString LastText()
    {
        // Gives an empty string when no message has been shown.
        return context.Prompter().LastCall() ? context.Prompter().LastCall()->text : QString();
    }
    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = QString::fromStdString(context.Path(name.toStdString()));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    CControllerLink link;
    // The context is constructed from link, so link must be declared first to be built first.
    CTestAppContext context{link};
};

TEST_F(APIDataDlgTest, ManualPointsMakeTheTableForEitherZeroSide)
{
    struct Case
    {
        int sign;
        const char* table;
    };
    for (const Case& c :
         {Case{1, "#3T3,10000\n0\n10002\n19998\n"}, Case{-1, "#3T3,-10000\n0\n-10002\n-19998\n"}}) {
        auto dialog = Make(c.sign);
        Manual(*dialog, {"0", "10.002", "19.998"}, 10);
        EXPECT_EQ(dialog->TableText(), c.table);
        EXPECT_EQ(dialog->CheckValidity(), 0);
        EXPECT_EQ(LastText(), "The data is legal!");
    }
}

TEST_F(APIDataDlgTest, ListKeysWalkTheRowsInTheWindow)
{
    auto dialog = Make();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    dialog->SetManualMode(true);
    Type(*dialog, 1, "3");
    Type(*dialog, 3, "10");
    dialog->GeneratePoints();
    auto* list = dialog->findChild<QTableWidget*>();
    QLineEdit* editor = CellEditor(*list);
    EXPECT_FALSE(editor->isVisible());

    ClickCell(*list, 0, 2);
    ASSERT_TRUE(editor->isVisible());
    // A click selects the cell's text, so typed input replaces the "0" already there.
    QTest::keyClicks(editor, "0.5"); // replaces the selected "0"
    // Down stores the typed value and moves the editor to the next row with that row's text
    // selected.
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(list->item(0, 2)->text(), "0.5");
    EXPECT_EQ(editor->text(), "10");
    EXPECT_EQ(editor->selectedText(), "10");
    EXPECT_EQ(editor->geometry().top(), list->visualItemRect(list->item(1, 2)).top());

    QTest::keyClicks(editor, "12.7");
    // Ctrl+Down turns 12.7 into the whole number 12 and leaves the editor on the same row.
    QTest::keyClick(editor, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), "12");
    EXPECT_EQ(editor->geometry().top(), list->visualItemRect(list->item(1, 2)).top());

    // Escape ends the editing and leaves the window open.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(list->item(1, 2)->text(), "10");

    // The arrows stored the whole numbers: 0 and 12.
    dialog->BuildFromList();
    // The table comes from the stored values, not the cell texts: row 0 shows 0.5 but gives 0, row
    // 1 shows 10 but gives 12000, and row 2 keeps its 20.
    EXPECT_EQ(dialog->TableText(), "#3T3,10000\n0\n12000\n20000\n");
}

TEST_F(APIDataDlgTest, DownloadOnlyAfterAPassingCheck)
{
    auto dialog = Make();
    dialog->SetManualMode(true);
    Type(*dialog, 1, "3");
    Type(*dialog, 3, "10");
    // Nothing has been generated yet, so the download is refused with a request for data.
    dialog->Download();
    EXPECT_EQ(LastText(), "Please put in the data!");

    // 10.7 against an expected 10 is 0.7 mm off, or 7% of the 10 mm step; that grades as poor,
    // which warns and then still downloads.
    Manual(*dialog, {"0", "10.7", "20"}, 10); // 7 % of a step: poor, still sent
    dialog->Download();
    const auto calls = context.Prompter().Calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].text, "The validity of data is poor!");
    EXPECT_EQ(calls.back().text, "interferometer data is downloaded!");

    // 12 is 2 mm off, or 20% of a step; that is illegal, so only the one message appears and
    // nothing is downloaded.
    Manual(*dialog, {"0", "12", "20"}, 10);
    const size_t before = context.Prompter().CallCount();
    dialog->Download();
    EXPECT_EQ(context.Prompter().CallCount(), before + 1);
    EXPECT_EQ(LastText(), "Illegal data!");
}

TEST_F(APIDataDlgTest, FilesOfEachKindAndBrokenOnes)
{
    auto dialog = Make();
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QString expected; // table text, or the start of the message
    };
    const Case cases[] = {
        {"run.rtl",
         "Target-count: 3\nRun-count: 1\nTargets :\n0 100 200 \nRun Target Data:\n1 0\n1 2.5\n1 -1\n",
         "#3T3,100000\n 0\n100003\n199999\n"},
        {"short.rtl", "Target-count: 3\nRun-count: 1\nTargets :\n0 100 200 \nRun Target Data:\n1 0\n",
         "The file short.rtl ends after 1 measured values; the table needs 3."},
        {"huge.rtl", "Target-count: 999999999\n", "The file huge.rtl announces 999999999 points"},
        {"empty.lin", "", "The file empty.lin holds no measured points"},
        {"notes.txt", "x", "is no interferometer file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        context.Prompter().Clear();
        dialog->LoadFile(WriteFile(c.name, c.bytes));
        // An expected text that starts with '#' is a full table; any other is a fragment of the
        // error message.
        if (c.expected.startsWith('#')) {
            EXPECT_EQ(dialog->TableText(), c.expected);
            // A good file loads without showing any message.
            EXPECT_EQ(context.Prompter().CallCount(), 0u);
        } else {
            EXPECT_TRUE(LastText().contains(c.expected)) << LastText().toStdString();
        }
    }
    dialog->LoadFile(QString::fromStdString(context.Path("missing.pos")));
    // A file that cannot be opened reports that it could not be read.
    EXPECT_TRUE(LastText().contains("could not be read")) << LastText().toStdString();
    // The last good table stays.
    EXPECT_EQ(dialog->TableText(), "#3T3,100000\n 0\n100003\n199999\n");
}

TEST_F(APIDataDlgTest, LooksRightInBothLanguages)
{
    const QString folder = qEnvironmentVariable("VERUDA_PNG_DIR");
    for (const UiLanguage language : {UiLanguage::English, UiLanguage::SimplifiedChinese}) {
        const QString name = language == UiLanguage::English ? "en" : "zh_CN";
        InstallUiLanguage(static_cast<int>(language));
        auto dialog = Make();
        // A two-digit point count of 05, then 5 forward and 5 backward pairs: the forward error
        // grows as 0.003 k squared, and the backward pairs sit 0.002 lower.
        QByteArray lin = "TableLength (points) :05\nOptodyne laser system\n";
        for (int k = 0; k < 5; ++k)
            lin +=
                QByteArray::number(k * 10) + ", " + QByteArray::number(k * 10 + 0.003 * k * k, 'f', 4) + "\n";
        for (int k = 4; k >= 0; --k)
            lin += QByteArray::number(k * 10) + ", " +
                   QByteArray::number(k * 10 + 0.003 * k * k - 0.002, 'f', 4) + "\n";
        lin += "End of data\n";
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        dialog->LoadFile(WriteFile("run.lin", lin));
        const ErrorCurves& curves = dialog->findChild<CErrorPlotView*>()->Curves();
        // Forward and backward become two curves, and applying the table must shrink the
        // peak-to-peak error.
        ASSERT_EQ(curves.before.size(), 2u);
        EXPECT_GT(curves.peakToPeakBefore, curves.peakToPeakAfter);
        // The short wait lets the pending repaint happen before the window is grabbed.
        QTest::qWait(30);
        // Images are saved only when VERUDA_PNG_DIR names a folder.
        if (!folder.isEmpty()) {
            EXPECT_TRUE(dialog->grab().save(QDir(folder).filePath("interferometer-data-" + name + ".png")));
        }
    }
}

} // namespace
