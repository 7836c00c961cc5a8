/*
 * A dialog that owns a CMotionPathsLogic and a CCncLinesModel by value and holds its controls, the
 * line list, the CCadView and the status, progress and cancel widgets as pointers that start as
 * nullptr. The Build helpers return the widget groups for the left side. The Show and Highlight
 * methods present what the logic holds, and ReadChoices copies the controls into it. Logic, View
 * and LineList hand outside code the same objects the dialog itself uses.
 */
#pragma once

#include "cnc/CncLinesModel.h"
#include "cnc/MotionPathsLogic.h"

#include <QDialog>

class CAppContext;
class CCadView;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QProgressBar;
class QPushButton;

// "CNC Code analysis": the source and filter controls and the line list on
// the left, the drawing on the right. Created once, hidden when closed.
class MotionPaths : public QDialog
{
    Q_OBJECT

public:
    explicit MotionPaths(CAppContext& context, QWidget* parent = nullptr);
    ~MotionPaths() override;

    // View and LineList dereference m_view and m_list, so they return valid references only once
    // those pointers have been set.
    CMotionPathsLogic& Logic() { return m_logic; }
    CCadView& View() { return *m_view; }
    QListView& LineList() { return *m_list; }

protected:
    // Escape ends the view's running command and Enter does nothing: neither
    // closes the window.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* BuildSourceBox();
    QWidget* BuildFilterBox();
    QWidget* BuildCursorRow();
    // Per MotionPathsChoices, the logic acts on the choices as they were last read, so the
    // controls have to be read into them before each action.
    void ReadChoices();
    void EnableForSource();
    void ShowLines();
    void ShowNames();
    void ShowPrograms();
    void ShowStatus();
    void ShowBusy(bool busy);
    void ShowDrawing();
    void HighlightLine(const QModelIndex& index);
    void SelectLineAt(QPointF world);
    void ApplyArrows();

    CMotionPathsLogic m_logic;
    CCncLinesModel m_model;
    QButtonGroup* m_source = nullptr;
    QLineEdit* m_fileName = nullptr;
    QPushButton* m_chooseFile = nullptr;
    QComboBox* m_programs = nullptr;
    QPushButton* m_refresh = nullptr;
    QLineEdit* m_lastCncName = nullptr;
    QPushButton* m_chooseLastCnc = nullptr;
    QPushButton* m_upload = nullptr;
    QCheckBox* m_galvo = nullptr;
    QCheckBox* m_motor = nullptr;
    QCheckBox* m_flight = nullptr;
    QCheckBox* m_machining = nullptr;
    QCheckBox* m_movement = nullptr;
    QCheckBox* m_arrows = nullptr;
    QComboBox* m_reading = nullptr;
    QPushButton* m_paint = nullptr;
    QPushButton* m_measure = nullptr;
    QLineEdit* m_cursorX = nullptr;
    QLineEdit* m_cursorY = nullptr;
    QListView* m_list = nullptr;
    CCadView* m_view = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_cancel = nullptr;
};
