#pragma once

#include "link/ui/CommParasSetDlgLogic.h"

#include <QDialog>

class CAppContext;
class IConnectionObserver;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Communication Setting": the communication type and its parameters, a
// connection test, and reconnecting the link with the new settings. Shown
// modally by the main window; "Confirm" closes it only when the link opened.
class CCommParasSetDlg : public QDialog
{
    Q_OBJECT

public:
    CCommParasSetDlg(CAppContext& context, IConnectionObserver& observer, QWidget* parent = nullptr);
    // The same with the runner of the network test (tests).
    CCommParasSetDlg(CAppContext& context, IConnectionObserver& observer,
                     std::unique_ptr<IProcessRunner> runner, QWidget* parent = nullptr);
    ~CCommParasSetDlg() override;

    // Closing (Escape, the window's close button) waits while a test runs.
    void reject() override;

private:
    void BuildControls();
    void ShowEdits();
    void ReadEdits();
    void OnTypeChanged(int index);
    void OnConnectTest();
    void OnConfirm();

    CCommParasSetDlgLogic m_logic;
    QComboBox* m_typeList = nullptr;
    QLineEdit* m_parameterEdit = nullptr;
    QLineEdit* m_portEdit = nullptr;
    QPushButton* m_connectTestButton = nullptr;
    QPushButton* m_confirmButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
