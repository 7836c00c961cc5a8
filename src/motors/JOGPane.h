#pragma once

#include <QDockWidget>
#include <QSize>

class CAppContext;
class CJOGDialog;

// The docking pane "Motor control" around CJOGDialog, which fills its client
// area. Floating, it takes the size it had when it was made. No context menu.
class CJOGPane : public QDockWidget
{
    Q_OBJECT

public:
    explicit CJOGPane(CAppContext& context, QWidget* parent = nullptr);

    CJOGDialog& Dialog() const { return *m_dialog; }

private:
    void KeepFloatingSize(bool floating);

    CJOGDialog* m_dialog;
    QSize m_createdSize;
};
