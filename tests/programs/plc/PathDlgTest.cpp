/*
 * Checks CPathDlg from opening to closing. It starts with the compiler and code folders taken from
 * the list context. The button with controlId 1579 fills the compiler edit from the scripted
 * folder chooser. Save writes both edits to the comm settings file and prompts. The button with
 * controlId 1581 hides the dialog.
 */
#include "programs/plc/PathDlg.h"

#include "programs/list/ProgramListTexts.h"
#include "tests/programs/list/ListTestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Buttons are matched by their "controlId" dynamic property, since they carry no names to search
// by. A button without the property reads as 0. The first match in findChildren order wins; null
// means no match.
QPushButton* ButtonWithId(const QWidget& dialog, int controlId)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->property("controlId").toInt() == controlId)
            return button;
    return nullptr;
}

TEST(PathDlg, ShowsChoosesAndSavesTheFolders)
{
    CControllerLink link("libvek_none.so");
    ListContext ctx(link);
    CPathDlg dialog(ctx.context);
    EXPECT_EQ(dialog.windowTitle(), ProgramListTexts().Text(ListText::kPathTitle));
    EXPECT_EQ(dialog.CompilerEdit()->text().toStdString(), ctx.Folder("Compiler/arm-linux-gnueabihf"));
    EXPECT_EQ(dialog.CodeEdit()->text().toStdString(), ctx.Folder("Plcprog"));

    // Queues the path the next folder choice will return.
    ctx.chooser.Script({QStringLiteral("/opt/tools/arm-linux-gnueabihf")});
    QPushButton* chooseCompiler = ButtonWithId(dialog, 1579);
    ASSERT_NE(chooseCompiler, nullptr);
    chooseCompiler->click();
    EXPECT_EQ(dialog.CompilerEdit()->text(), "/opt/tools/arm-linux-gnueabihf");

    dialog.CodeEdit()->setText(QStringLiteral("/home/me/plc"));
    dialog.SaveButton()->click();
    // A fresh CCommSettings rereads the file, so the check proves the folders reached disk and not
    // just memory.
    EXPECT_EQ(ctx.prompter.LastCall()->text, ProgramListTexts().Text(31059));
    CCommSettings stored(ctx.comm.filePath);
    ASSERT_TRUE(stored.Read());
    EXPECT_EQ(stored.plcCompilerPath, "/opt/tools/arm-linux-gnueabihf");
    EXPECT_EQ(stored.plcSourcePath, "/home/me/plc");

    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    if (const char* shots = std::getenv("VERUDA_SHOT_DIR"))
        dialog.grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/path-dialog.png"));
    ButtonWithId(dialog, 1581)->click();
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
