// Command 220: taking ribbon buttons off and putting them back, kept in the
// per-user profile.

#include "MainFrameTestSupport.h"
#include "app/ui/CommandRouter.h"
#include "app/ui/MainCommands.h"
#include "app/ui/Ribbon.h"
#include "app/ui/RibbonChoice.h"
#include "app/ui/RibbonCustomizeDlg.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <set>

namespace {

// The Io category's enum value doubles as its tab index on the ribbon, and kIoPage + 1 is the page
// after it.
constexpr int kIoPage = static_cast<int>(RibbonCategory::Io);

class RibbonCustomizeTest : public MainFrameTest
{
protected:
    // Runs command 220 and lets `act` work the dialog while it is open.
    void Customize(CMainFrame& frame, const std::function<void(CRibbonCustomizeDlg&, QTreeWidget&)>& act)
    {
        bool seen = false;
        // The zero-delay shot fires inside the modal loop that Execute starts, so
        // activeModalWidget is the customize dialog by then. A failed ASSERT here returns only
        // from the lambda, and seen is what proves the body actually ran.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CRibbonCustomizeDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("RibbonButtons"));
            ASSERT_NE(tree, nullptr);
            seen = true;
            act(*dialog, *tree);
            // If act did not close the dialog with OK or Cancel, it is rejected here so that
            // Execute's modal loop ends and the test cannot hang.
            if (dialog->isVisible())
                dialog->reject();
        });
        ASSERT_TRUE(frame.Commands().Execute(Cmd::kCustomizeRibbon));
        ASSERT_TRUE(seen);
    }

    static void Click(CRibbonCustomizeDlg& dialog, const char* button)
    {
        // Buttons are found by object name, such as OK, Cancel or Reset, not by their caption.
        dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }

    static QTreeWidgetItem* ItemOf(QTreeWidget& tree, int commandId)
    {
        for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
            // Only child items are command rows. Top-level items are category branches, so they
            // are skipped even if their UserRole data matched an id.
            if ((*it)->data(0, Qt::UserRole).toInt() == commandId && (*it)->parent() != nullptr)
                return *it;
        }
        return nullptr;
    }

    static QTreeWidgetItem* BranchOf(QTreeWidget& tree, RibbonCategory category)
    {
        // A branch is matched by the exact caption CategoryText gives for the category; if there
        // is no match, the result is null.
        const QList<QTreeWidgetItem*> found = tree.findItems(CategoryText(category), Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.front();
    }

    static std::set<int> ListedCommands(QTreeWidget& tree)
    {
        std::set<int> ids;
        for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
            if ((*it)->parent() != nullptr)
                ids.insert((*it)->data(0, Qt::UserRole).toInt());
        }
        return ids;
    }

    static bool Shows(const CMainFrame& frame, int commandId)
    {
        // isHidden reports an explicit hide, so the check holds whether or not the frame is on
        // screen and whichever tab is current.
        return !frame.Ribbon()->Button(commandId)->isHidden();
    }
};

TEST_F(RibbonCustomizeTest, UntickedButtonsLeaveTheRibbonAndStayOffAtTheNextStart)
{
    CMainFrame& frame = MakeFrame();
    ASSERT_NE(frame.Ribbon()->Button(Cmd::kCustomizeRibbon), nullptr);
    Customize(frame, [&](CRibbonCustomizeDlg& dialog, QTreeWidget& tree) {
        // Every button of this ribbon but the way back.
        const std::vector<int> hideable = frame.Ribbon()->HideableCommands();
        // The tree lists exactly the commands the ribbon reports as hideable, which is why the
        // customize button itself never appears as a row.
        EXPECT_EQ(ListedCommands(tree), std::set<int>(hideable.begin(), hideable.end()));
        EXPECT_EQ(ItemOf(tree, Cmd::kCustomizeRibbon), nullptr);
        EXPECT_NE(ItemOf(tree, Cmd::kTerminal), nullptr);
        EXPECT_EQ(ItemOf(tree, Cmd::kGalvoCorrection), nullptr) << "not on the English ribbon";

        ItemOf(tree, Cmd::kFlashSave)->setCheckState(0, Qt::Unchecked);
        ItemOf(tree, Cmd::kMoveTest)->setCheckState(0, Qt::Unchecked);
        ItemOf(tree, Cmd::kGantryDoubleDrive)->setCheckState(0, Qt::Unchecked);
        // Unticking a branch unticks the whole category, which leaves the Io page without any
        // groups.
        BranchOf(tree, RibbonCategory::Io)->setCheckState(0, Qt::Unchecked);
        Click(dialog, "OK");
    });

    const auto expectChosen = [](const CMainFrame& shown) {
        EXPECT_FALSE(Shows(shown, Cmd::kFlashSave));
        EXPECT_TRUE(Shows(shown, Cmd::kJog)) << "its neighbour in the group stays";
        // A group without buttons goes; a page without groups loses its tab.
        EXPECT_TRUE(shown.Ribbon()->Button(Cmd::kMoveTest)->parentWidget()->isHidden());
        EXPECT_FALSE(shown.Ribbon()->Button(Cmd::kMotorStatus)->parentWidget()->isHidden());
        EXPECT_FALSE(shown.Ribbon()->isTabVisible(kIoPage));
        EXPECT_TRUE(shown.Ribbon()->isTabVisible(kIoPage + 1));
    };
    expectChosen(frame);
    // Hiding touches only the ribbon; the command is still registered and runs through the router.
    EXPECT_TRUE(frame.Commands().Execute(Cmd::kFlashSave)) << "the command itself is still served";

    // A second frame built from the same per-user profile has to read the saved choice back.
    CMainFrame& again = MakeFrame();
    expectChosen(again);
    Customize(again, [&](CRibbonCustomizeDlg&, QTreeWidget& tree) {
        EXPECT_EQ(ItemOf(tree, Cmd::kFlashSave)->checkState(0), Qt::Unchecked)
            << "the dialog shows the choice";
        EXPECT_EQ(ItemOf(tree, Cmd::kJog)->checkState(0), Qt::Checked);
    });
}

TEST_F(RibbonCustomizeTest, CancelChangesNothingAndResetThenOkPutsEveryButtonBack)
{
    CMainFrame& frame = MakeFrame();
    Customize(frame, [](CRibbonCustomizeDlg& dialog, QTreeWidget& tree) {
        ItemOf(tree, Cmd::kTerminal)->setCheckState(0, Qt::Unchecked);
        BranchOf(tree, RibbonCategory::Io)->setCheckState(0, Qt::Unchecked);
        Click(dialog, "OK");
    });
    Customize(frame, [](CRibbonCustomizeDlg& dialog, QTreeWidget& tree) {
        ItemOf(tree, Cmd::kJog)->setCheckState(0, Qt::Unchecked);
        // Reset only refills the dialog's ticks; Cancel then throws away both the Reset and the
        // untick, so the state saved by the first OK stays in force.
        Click(dialog, "Reset");
        Click(dialog, "Cancel");
    });
    EXPECT_FALSE(Shows(frame, Cmd::kTerminal));
    EXPECT_TRUE(Shows(frame, Cmd::kJog));
    EXPECT_FALSE(frame.Ribbon()->isTabVisible(kIoPage));

    Customize(frame, [](CRibbonCustomizeDlg& dialog, QTreeWidget&) {
        Click(dialog, "Reset");
        Click(dialog, "OK");
    });
    for (const int id : frame.Ribbon()->HideableCommands())
        EXPECT_TRUE(Shows(frame, id)) << id;
    EXPECT_TRUE(frame.Ribbon()->isTabVisible(kIoPage));
    // After Reset and OK nothing is hidden, and the key is removed from the profile rather than
    // left holding an empty list.
    EXPECT_FALSE(QSettings(ProfilePath(), QSettings::IniFormat).contains("RibbonHiddenButtons"));
}

TEST(RibbonChoiceTest, AProfileNamesOnlyButtonsThatCanBeTakenOff)
{
    struct Case
    {
        QVariant kept;
        std::set<int> hidden;
    };
    // Each case stores the value as given and expects Read to keep only ids that have a hideable
    // button. Both a list and a single string are accepted, and surrounding spaces are trimmed, as
    // " 33400 " shows.
    const Case cases[] = {
        {QStringList{QStringLiteral("32804"), QStringLiteral(" 33400 ")},
         {Cmd::kPlot, Cmd::kIoOutputControl}},
        {QStringLiteral("32804"), {Cmd::kPlot}},
        // The way back, a command without a button, unknown ids and junk.
        {QStringList{QStringLiteral("220"), QStringLiteral("57665"), QStringLiteral("99999"),
                     QStringLiteral("abc"), QString()},
         {}},
        {QVariant(), {}},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        // Each case is labelled by its stored value joined with commas; the case with no value
        // shows an empty label.
        SCOPED_TRACE(c.kept.toStringList().join(QLatin1Char(',')).toStdString());
        QSettings profile(folder.filePath(QStringLiteral("profile.ini")), QSettings::IniFormat);
        // The same file is reused across cases, so clearing it drops the previous case's key. With
        // an invalid QVariant no key is written at all, and Read must return an empty set.
        profile.clear();
        if (c.kept.isValid())
            profile.setValue("RibbonHiddenButtons", c.kept);
        EXPECT_EQ(CRibbonChoice::Read(profile).Hidden(), c.hidden);
    }
}

} // namespace
