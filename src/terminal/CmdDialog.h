#pragma once

#include "app/ui/ScrollDialog.h"
#include "terminal/CmdDialogLogic.h"

#include <QString>
#include <memory>
#include <string>

class CControllerLink;
class CListColorBox;
class QLineEdit;
class QMenu;

// The terminal's body: the coloured transcript on a blue background with the
// command entry below it. Enter anywhere in the dialog sends the entry, Up and
// Down browse the history, Escape does nothing; the dialog never closes itself.
// A right click offers copying and clearing while a line up to the history
// position is selected.
class CCmdDialog : public CScrollDialog
{
    Q_OBJECT

public:
    // Ids of the context menu's commands, which are also their texts' ids.
    static constexpr int kCopyAllCommand = 224;
    static constexpr int kCopyRowCommand = 222;
    static constexpr int kClearScreenCommand = 33410;

    // configPath: the config.ini with the installer's welcome texts; empty
    // for the one beside the executable.
    explicit CCmdDialog(CControllerLink& link, QWidget* parent = nullptr, std::string configPath = {});

    CCmdDialogLogic& Logic() { return m_logic; }
    CListColorBox* Transcript() const { return m_transcript; }
    QLineEdit* Entry() const { return m_entry; }

    // After a reconnection: a welcome line at the end, scrolled into view.
    void AppendWelcomeLine();

    void SendEntry();
    void BrowseBack();
    void BrowseForward();
    void CopyAll();
    void CopyCurrentRow();
    void ClearScreen();

    // The context menu for the current selection, or null when it may not
    // open. Its actions carry their command ids as data.
    std::unique_ptr<QMenu> CreateContextMenu();

    // The dialog's layout size, which a pane takes at first.
    QSize sizeHint() const override;

signals:
    // The selected line was copied to the clipboard.
    void rowCopied(const QString& row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool HandleKey(int key);
    void AddLines(int first, int count);
    void RebuildTranscript();

    CCmdDialogLogic m_logic;
    CListColorBox* m_transcript;
    QLineEdit* m_entry;
};
