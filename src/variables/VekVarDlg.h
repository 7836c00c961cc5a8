#pragma once

#include "variables/VekVarDlgLogic.h"

#include <QWidget>

class CAppContext;
class CDBListCtrl;
class CLinkHealthMonitor;
class CRefreshBtnT;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

// "Variable Query/Settings": the I or M variables of one category with their
// descriptions, ranges, defaults and live values; a click opens a drop-down
// or an edit box with a spin over the value, and Enter or leaving the editor
// writes the value. Closing only hides the window; every show and hide reads
// the list again.
class CVekVarDlg : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMinWidth = 800;
    static constexpr int kMinHeight = 600;

    // mode: CVekVarDlgLogic::kIMode or kMMode. dbPath: the parameter
    // database, "./zyl.db" when null.
    CVekVarDlg(CAppContext& context, int mode, QWidget* parent = nullptr, const char* dbPath = nullptr);

    // The main window asks again: a hidden window is shown, in the other
    // mode the window is set up anew; either way it ends with the status
    // text cleared.
    void Reopen(int mode);

    CVekVarDlgLogic& Logic() { return m_logic; }
    CDBListCtrl* List() const { return m_list; }
    QComboBox* CategoryBox() const { return m_category; }
    QComboBox* NumberBox() const { return m_number; }
    QLineEdit* EditBox() const { return m_edit; }
    QComboBox* DropDown() const { return m_dropDown; }
    QLabel* StatusLine() const { return m_status; }
    CRefreshBtnT* RefreshButton() const { return m_refresh; }

    // What the controls do, callable from tests.
    void ClickCell(int row, int column);
    void StepSpin(int step);
    void CommitEditor();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void ConnectControls();
    // Values on show go stale or offline as the link's health changes.
    void FollowLinkHealth(const CLinkHealthMonitor* health);
    void Initialise();
    void OnCategoryChanged(int index);
    void OnNumberChanged(int index);
    void OnRefresh();
    void ShowCategories();
    void ShowSelector();
    void ShowList(bool fillWidths);
    void ShowStatus();
    void ShowValueCell();
    void OpenEditor(const EditorRequest& request);
    void HideEditors();
    void LayoutControls();
    void DropDownFocusLost();
    void EditFocusLost();

    CVekVarDlgLogic m_logic;
    QComboBox* m_category = nullptr;
    QLabel* m_numberLabel = nullptr;
    QComboBox* m_number = nullptr;
    CRefreshBtnT* m_refresh = nullptr;
    CDBListCtrl* m_list = nullptr;
    QLineEdit* m_edit = nullptr;
    QWidget* m_spin = nullptr;
    QComboBox* m_dropDown = nullptr;
    QLabel* m_status = nullptr;
    bool m_updating = false; // controls being filled: their signals mean nothing
};
