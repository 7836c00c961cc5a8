#pragma once

#include "programs/plc/PathDlgLogic.h"

#include <QDialog>

class CAppContext;
class QLineEdit;
class QPushButton;

// "Compiler path selection" (dialog 497): the compiler folder (1578) and
// the PLC code folder (1582), each with its "Path choice" button (1579,
// 1583); "Preservation" (1580) saves them, "Sign out" (1581) closes.
class CPathDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CPathDlg(CAppContext& context, QWidget* parent = nullptr);

    QLineEdit* CompilerEdit() const { return m_compiler; }
    QLineEdit* CodeEdit() const { return m_code; }
    QPushButton* SaveButton() const { return m_save; }

private:
    void TakeEdits();
    void ShowFolders();

    CPathDlgLogic m_logic;
    QLineEdit* m_compiler;
    QLineEdit* m_code;
    QPushButton* m_save;
};
