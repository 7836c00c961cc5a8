#pragma once

#include <QDockWidget>
#include <QString>

class CAppContext;
class CCmdDialog;

// The docking pane "Terminal" around the command terminal dialog, which fills
// its client area. It keeps the row the user copied last.
class CCmdPane : public QDockWidget
{
    Q_OBJECT

public:
    explicit CCmdPane(CAppContext& context, QWidget* parent = nullptr);

    CCmdDialog& Dialog() const { return *m_dialog; }
    // The transcript row copied last; empty until one is copied.
    const QString& CopiedRow() const { return m_copiedRow; }

    // Called after the link was opened anew: adds a welcome line telling how
    // the connection went and scrolls it into view.
    void AppendWelcomeLine();

private:
    CCmdDialog* m_dialog;
    QString m_copiedRow;
};
