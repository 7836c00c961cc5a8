#pragma once

#include "maintenance/VekLogDlgLogic.h"

#include <QDialog>

class CAppContext;
class QButtonGroup;
class QPlainTextEdit;
class QPushButton;

// "Debug Log": the controller's logging level, soft reset, clearing the log
// and collecting the diagnostic files. Shown modally by the main window.
class CVekLogDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CVekLogDlg(CAppContext& context, QWidget* parent = nullptr);
    ~CVekLogDlg() override;

    CVekLogDlgLogic& Logic() { return m_logic; }
    QButtonGroup* Levels() const { return m_levels; }
    QPlainTextEdit* VariablesEdit() const { return m_variables; }
    QPushButton* Button(const char* name) const;

private:
    void BuildControls();
    void ShowState();
    void OnLevelClicked(int selection);

    CVekLogDlgLogic m_logic;
    QButtonGroup* m_levels = nullptr;
    QPlainTextEdit* m_variables = nullptr;
};
