#pragma once

#include "app/core/AboutDlgLogic.h"

#include <QDialog>

class CAppContext;
class QLabel;
class QPlainTextEdit;

// "About VerUda": the application's and the controller library's versions,
// the company line and the controller's reply to "ver". Shown modally;
// "Confirm" closes it.
class CAboutDlg : public QDialog
{
    Q_OBJECT

public:
    // configPath: see CAboutDlgLogic.
    explicit CAboutDlg(CAppContext& context, QWidget* parent = nullptr,
                       std::optional<std::string> configPath = std::nullopt);

private:
    void BuildControls();
    void ShowTexts();

    CAboutDlgLogic m_logic;
    QLabel* m_applicationVersion = nullptr;
    QLabel* m_libraryVersion = nullptr;
    QLabel* m_companyText = nullptr;
    QPlainTextEdit* m_controllerVersion = nullptr;
};
