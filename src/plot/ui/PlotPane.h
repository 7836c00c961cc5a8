#pragma once

#include <QDockWidget>

class CAppContext;
class CPlotDialog;

// The docking pane "Plot" around CPlotDialog, which fills its client area.
class CPlotPane : public QDockWidget
{
    Q_OBJECT

public:
    explicit CPlotPane(CAppContext& context, QWidget* parent = nullptr);

    CPlotDialog& Dialog() const { return *m_dialog; }

private:
    CPlotDialog* m_dialog;
};
