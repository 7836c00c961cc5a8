#pragma once

#include <QDockWidget>

class CAppContext;
class CErrControlDlg;
class IOutputLog;

// The docking pane "Output window" around the output log, which fills its
// client area. While it exists it is the application's output log
// (CAppContext::OutputLog).
class CErrPane : public QDockWidget
{
    Q_OBJECT

public:
    explicit CErrPane(CAppContext& context, QWidget* parent = nullptr);
    ~CErrPane() override;

    IOutputLog& Log() const;
    CErrControlDlg& Dialog() const { return *m_dialog; }

private:
    CAppContext& m_context;
    CErrControlDlg* m_dialog;
};
