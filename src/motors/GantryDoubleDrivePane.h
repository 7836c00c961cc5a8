#pragma once

#include <QDockWidget>

class CAppContext;
class CGantryDoubleDriveDlg;

// The docking pane "Gantry Double Drive" around CGantryDoubleDriveDlg, which
// fills its client area. No context menu.
class CGantryDoubleDrivePane : public QDockWidget
{
    Q_OBJECT

public:
    explicit CGantryDoubleDrivePane(CAppContext& context, QWidget* parent = nullptr);

    CGantryDoubleDriveDlg& Dialog() const { return *m_dialog; }

private:
    CGantryDoubleDriveDlg* m_dialog;
};
