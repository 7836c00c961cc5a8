#pragma once

#include "galvo/GalvoControlDlgLogic.h"

#include <QDialog>
#include <memory>

class CAppContext;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Galvanometer Settings Interface": the X and Y galvanometer motors of a
// coordinate system, their scales and speed, the test figures and the values
// the window remembers. Made anew each time its command runs.
class CGalvoControlDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CGalvoControlDlg(CAppContext& context, QWidget* parent = nullptr);
    ~CGalvoControlDlg() override;

    CGalvoControlDlgLogic& Logic() { return *m_logic; }
    // The control with this dialog id ("c1238" and so on).
    QWidget* Control(int id) const;
    QLabel* StatusLine() const { return m_status; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    QLineEdit* AddEdit(int id);
    QPushButton* AddButton(int id, const QString& text);
    // Takes the controls' texts into the logic's values; the first text that
    // does not read as its field's kind is named and the rest keep their values.
    void ReadControls();
    void WriteControls();
    void Focus(CGalvoControlDlgLogic::Focus focus);

    void OnRefresh();
    void OnApply();
    void OnReset();
    void OnRemember();
    void OnFigure(GalvoFigure figure);
    void OnExit();
    void SetDrawing(bool drawing);

    CAppContext& m_context;
    // Shared with a running figure, which may outlive the window when the
    // main window replaces it during the wait.
    std::shared_ptr<CGalvoControlDlgLogic> m_logic;
    bool m_shown = false;
    bool m_closeAfterFigure = false;
    QComboBox* m_coordSystem = nullptr;
    QCheckBox* m_exchange = nullptr;
    QCheckBox* m_laser = nullptr;
    QLineEdit* m_type = nullptr;
    QLabel* m_status = nullptr;
};
