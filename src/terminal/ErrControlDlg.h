#pragma once

#include "app/core/OutputLog.h"
#include "app/ui/ScrollDialog.h"

class QTextEdit;

// The output window's body: a read-only log of bold, coloured messages. Each
// message goes to the end of the log whatever the user clicked or selected,
// and shows at once, also while a long operation keeps the interface thread
// busy. The dialog never closes itself and offers no context menu.
class CErrControlDlg : public CScrollDialog, public IOutputLog
{
    Q_OBJECT

public:
    explicit CErrControlDlg(QWidget* parent = nullptr);

    void AppendOutput(const QString& text, Rgb colour) override;
    void ClearOutput() override;

    QTextEdit* LogView() const { return m_view; }

    // The dialog's layout size, which a pane takes at first.
    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void ShowEnd();

    QTextEdit* m_view;
};
