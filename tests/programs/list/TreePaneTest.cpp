/*
 * Tests for the docked program tree pane. The fixture writes an upload.cfg holding programs 2, 10
 * and 1, plus an empty cplc.cc under an install folder. It builds a CTreePane over them inside a
 * shown main window and routes the documents the pane opens into a FakeDocuments recorder. Tests
 * read the tree widget and click its viewport at computed points. They then inspect the recorded
 * editors, the pane logic's state, the item menus and the calls made on the scripted controller
 * link. The last test drives CNewProgramDlg on its own, outside the fixture's window.
 */
#include "programs/list/TreePane.h"

#include "ListTestSupport.h"
#include "programs/list/NewProgramDlg.h"
#include "programs/list/ProgramListTexts.h"
#include "programs/list/TreeDlg.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using ::testing::ElementsAre;

namespace {

QString Text(int id)
{
    return ProgramListTexts().Text(id);
}

class TreePaneTest : public ScriptedLinkTest
{
protected:
    void SetUp() override
    {
        OpenLink();
        // Each open/close block becomes one program whose text is the block itself. The blocks are
        // listed as 2, 10, 1 so the test can check the order the tree puts them in.
        WriteFile(ctx.Folder("upload.cfg"), "open prog 2\nX2\nclose\nopen prog 10\nX10\nclose\n"
                                            "open prog 1\nX1\nclose\n");
        WriteFile(ctx.Folder("install/CPLC/Plcprog/cplc.cc"), "");
        TreeDlgOptions options;
        options.uploadPath = ctx.Folder("upload.cfg");
        options.installFolder = ctx.Folder("install");
        pane = new CTreePane(ctx.context, &window, options);
        // Editors the pane opens land in documents.editors, which the click test reads.
        pane->Documents().SetHost(&documents);
        window.addDockWidget(Qt::TopDockWidgetArea, pane);
        window.setCentralWidget(new QWidget(&window));
        window.resize(800, 700);
        window.show();
        // Item rectangles and mouse clicks only give real positions once the window is on screen,
        // so SetUp stops the test if it never appears.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QTreeWidgetItem* ItemLabelled(const QString& label) const
    {
        // MatchRecursive also searches nested children. When several items match, the first one
        // found is returned; when none match, the result is null.
        const auto found = Tree()->findItems(label, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }
    QTreeWidget* Tree() const { return pane->Dialog().Tree(); }

    void ClickAt(Qt::MouseButton button, const QPoint& point)
    {
        QTest::mouseClick(Tree()->viewport(), button, Qt::NoModifier, point);
        // Lets slots queued by the click run before the test checks their effects.
        QCoreApplication::processEvents();
    }
    QPoint LabelPoint(QTreeWidgetItem* item) const
    {
        const QRect row = Tree()->visualItemRect(item);
        // Steps past the icon by kIconSize plus 6 pixels, so the click lands on the label text
        // rather than on the icon or the blank space after it.
        return QPoint(row.left() + CTreeDlg::kIconSize + 6, row.center().y());
    }

    // Members are destroyed in reverse order, so the window and the pane it holds go before
    // documents and ctx, which the pane uses.
    ListContext ctx{link};
    FakeDocuments documents;
    QMainWindow window;
    // Raw pointer: the window owns the dock widget once it is added, so nothing here deletes it.
    CTreePane* pane = nullptr;
};

TEST_F(TreePaneTest, ShowsTheTreeWithItsImages)
{
    ASSERT_EQ(Tree()->topLevelItemCount(), 1);
    QTreeWidgetItem* root = Tree()->topLevelItem(0);
    EXPECT_EQ(root->text(0), Text(31203));
    ASSERT_EQ(root->childCount(), 2);
    QTreeWidgetItem* motion = root->child(0);
    ASSERT_EQ(motion->childCount(), 3);
    // Children sort as text, not as numbers: "1" < "10" < "2", whatever order upload.cfg gave.
    EXPECT_EQ(motion->child(0)->text(0), "1");
    EXPECT_EQ(motion->child(1)->text(0), "10");
    EXPECT_EQ(motion->child(2)->text(0), "2");
    EXPECT_TRUE(motion->isExpanded());
    EXPECT_EQ(root->child(1)->child(0)->text(0), "cplc.cc");
    EXPECT_EQ(Tree()->iconSize(), QSize(24, 24));
    EXPECT_FALSE(motion->child(0)->icon(0).isNull());
    // The pane suppresses Qt's own context menu; item menus come from Dialog().MakeMenu, as the
    // next test shows.
    EXPECT_EQ(pane->contextMenuPolicy(), Qt::PreventContextMenu);

    const QImage shot = pane->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    // The screenshot is saved only when the variable is set; the test passes either way.
    if (const char* out = std::getenv("VERUDA_SHOT_DIR"))
        shot.save(QString::fromLocal8Bit(out) + QStringLiteral("/program-list.png"));
}

TEST_F(TreePaneTest, ClickOnALabelOpensTheProgramBesideItOnlySelects)
{
    const int heightBefore = pane->height();
    QTreeWidgetItem* ten = ItemLabelled("10");
    ASSERT_NE(ten, nullptr);
    const QRect row = Tree()->visualItemRect(ten);
    // Clicks 5 pixels from the viewport's right edge, in the row of "10" but off its label. The
    // click is recorded as LastClickedLabel, but no editor opens and the current item stays
    // unchanged.
    ClickAt(Qt::LeftButton, QPoint(Tree()->viewport()->width() - 5, row.center().y()));
    EXPECT_TRUE(documents.editors.empty());
    EXPECT_EQ(pane->Logic().LastClickedLabel(), "10");
    EXPECT_NE(Tree()->currentItem(), ten) << "only the label selects";

    // A click on the label opens the program. The editor shows the upload block with its lines
    // joined by CRLF and no final line break.
    ClickAt(Qt::LeftButton, LabelPoint(ten));
    ASSERT_EQ(documents.editors.size(), 1u);
    EXPECT_EQ(documents.editors[0].title, "prog 10");
    EXPECT_EQ(documents.editors[0].text, "open prog 10\r\nX10\r\nclose");
    EXPECT_EQ(Tree()->currentItem(), ItemLabelled("10"));
    // The pane's new height only shows after pending events run, hence the processEvents before
    // the height check.
    EXPECT_TRUE(pane->Logic().IsPaneHalved());
    QCoreApplication::processEvents();
    EXPECT_LT(pane->height(), heightBefore);
}

TEST_F(TreePaneTest, MenusOfferTheCommandsOfTheItem)
{
    QTreeWidgetItem* motion = ItemLabelled(Text(31204));
    ASSERT_NE(motion, nullptr);
    // Each item keeps its node id in Qt::UserRole as an unsigned 64-bit value. The menu returned
    // is owned by the caller.
    std::unique_ptr<QMenu> menu(pane->Dialog().MakeMenu(motion->data(0, Qt::UserRole).toULongLong()));
    ASSERT_TRUE(menu);
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    EXPECT_THAT(texts, ElementsAre(Text(33407), Text(33413), Text(33418), Text(33406)));

    // Choosing "Delete all sports programs" deletes the node once the menu is gone.
    vek.Reset();
    // The last action is the one with text 33406. The controller must then see exactly two
    // requests, the delete and then a save, each with a 4096-byte buffer.
    menu->actions().back()->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(ItemLabelled(Text(31204)), nullptr);
    EXPECT_THAT(vek.Calls(), ElementsAre(R"(vek_get_response(1,"prog del all",4096))",
                                         R"(vek_get_response(1,"save",4096))"));

    QTreeWidgetItem* source = ItemLabelled("cplc.cc");
    // A source-file node gets no menu at all, so null comes back and there is nothing to free.
    EXPECT_EQ(pane->Dialog().MakeMenu(source->data(0, Qt::UserRole).toULongLong()), nullptr);
}

TEST_F(TreePaneTest, NewProgramDialogOffersAFigureOnlyWithTheGenerator)
{
    // The second argument turns on the graphic choice; clicking it and accepting sets
    // vectorGraphic.
    CNewProgramDlg withGenerator(nullptr, true);
    ASSERT_TRUE(withGenerator.GraphicButton()->isEnabled());
    QTest::mouseClick(withGenerator.GraphicButton(), Qt::LeftButton);
    withGenerator.accept();
    EXPECT_TRUE(withGenerator.Choice().vectorGraphic);

    // Defaults: number "100", text type checked, graphic choice disabled.
    CNewProgramDlg dialog;
    EXPECT_EQ(dialog.NumberEdit()->text(), "100");
    EXPECT_TRUE(dialog.TextButton()->isChecked());
    EXPECT_FALSE(dialog.GraphicButton()->isEnabled());
    dialog.NumberEdit()->clear();
    // The edit keeps digits only: the typed "-7x12" loses the minus sign and the x and becomes
    // "712".
    QTest::keyClicks(dialog.NumberEdit(), QStringLiteral("-7x12"));
    EXPECT_EQ(dialog.NumberEdit()->text(), "712");
    // Choice() reports not accepted until accept() has run.
    EXPECT_FALSE(dialog.Choice().accepted);
    dialog.accept();
    const NewProgramChoice choice = dialog.Choice();
    EXPECT_TRUE(choice.accepted);
    EXPECT_EQ(choice.numberText, "712");
    EXPECT_FALSE(choice.vectorGraphic);
}

} // namespace
