#pragma once

#include <QDialog>

class CBasicTestDlgLogic;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// "UpLoad/DownLoad": moves files between the PC and the controller. A thin
// window over the main window's one CBasicTestDlgLogic; made anew for each
// modal showing, so every button starts enabled.
class CBasicTestDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CBasicTestDlg(CBasicTestDlgLogic& logic, QWidget* parent = nullptr);
    ~CBasicTestDlg() override;

    // The controls, for tests.
    QPushButton* Button(const char* name) const;
    QProgressBar* Bar() const { return m_bar; }
    QLineEdit* PercentEdit() const { return m_percent; }
    QPlainTextEdit* MessageEdit() const { return m_message; }
    QLabel* StatusLine() const { return m_status; }
    QCheckBox* AutoSaveBox() const { return m_autoSave; }

private:
    void BuildControls();
    QPushButton* AddButton(const QString& text, const char* name, void (CBasicTestDlgLogic::*action)());
    void ShowView();

    CBasicTestDlgLogic& m_logic;
    QList<QPushButton*> m_transferButtons;
    QCheckBox* m_autoSave = nullptr;
    QProgressBar* m_bar = nullptr;
    QLineEdit* m_percent = nullptr;
    QPlainTextEdit* m_message = nullptr;
    QLabel* m_status = nullptr;
};
