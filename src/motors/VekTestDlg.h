#pragma once

#include "motors/VekTestDlgLogic.h"

#include <QDialog>

class CAppContext;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// "VEK TEST": the CNC file test run window. The run belongs to the logic;
// the window reads its fields into it before each action and shows its view.
class CVekTestDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CVekTestDlg(CAppContext& context, QWidget* parent = nullptr);
    ~CVekTestDlg() override;

    CVekTestDlgLogic& Logic() { return m_logic; }

private:
    void BuildControls();
    QWidget* BuildSettings();
    QWidget* BuildResults();
    // False, with the toolkit's prompt, when the repetitions do not parse.
    bool ReadFields();
    void ShowFields();
    void ShowView();
    void OnTestClicked();
    void OnChooseFile();

    CAppContext& m_context;
    CVekTestDlgLogic m_logic;
    QButtonGroup* m_bufferType = nullptr;
    QButtonGroup* m_source = nullptr;
    QLineEdit* m_repetitions = nullptr;
    QPlainTextEdit* m_instruction = nullptr;
    QLineEdit* m_filePath = nullptr;
    QLineEdit* m_totalTransmission = nullptr;
    QLineEdit* m_averageTransmission = nullptr;
    QLineEdit* m_totalExecution = nullptr;
    QLineEdit* m_averageExecution = nullptr;
    QLineEdit* m_executionTime = nullptr;
    QLineEdit* m_averageExecutionTime = nullptr;
    QLabel* m_communicationErrors = nullptr;
    QLabel* m_instructionErrors = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_progressText = nullptr;
    QLabel* m_elapsed = nullptr;
    QCheckBox* m_stopBackground = nullptr;
    QPushButton* m_test = nullptr;
};
