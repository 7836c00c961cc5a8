#pragma once

#include "app/base/ThreadCallback.h"
#include "app/base/WorkerThread.h"
#include "app/ui/ScrollDialog.h"
#include "motors/GantryDoubleDriveLogic.h"

#include <QWidget>
#include <atomic>

class CAppContext;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The gantry window: the pairs on the controller, writing and clearing them,
// steps of the principal axis, zeroing the pair and its initial homing on a
// worker, during which only "Init Hm" stays enabled.
class CGantryDoubleDriveDlg : public CScrollDialog, private IThreadCallback
{
    Q_OBJECT

public:
    explicit CGantryDoubleDriveDlg(CAppContext& context, QWidget* parent = nullptr);
    ~CGantryDoubleDriveDlg() override;

    CGantryDoubleDriveLogic& Logic() { return m_logic; }
    bool IsHoming() const { return m_worker.IsRunning(); }
    QSize sizeHint() const override { return Content()->sizeHint(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    uint32_t Run(CWorkerThread& thread) override;

    void BuildControls();
    void FillMotorLists();
    bool ReadFields();
    void ShowFields();
    void SavePair();
    void ClearPairs();
    void ToggleHoming();
    void SetControlsEnabled(bool enabled);
    void HomingEnded(int result);

    CAppContext& m_context;
    CGantryDoubleDriveLogic m_logic;
    QComboBox* m_principal = nullptr;
    QComboBox* m_follow = nullptr;
    QLineEdit* m_limitError = nullptr;
    QLineEdit* m_nullOffset = nullptr;
    QLineEdit* m_stepLength = nullptr;
    QLineEdit* m_groupNumber = nullptr;
    QRadioButton* m_rigid = nullptr;
    QRadioButton* m_flexible = nullptr;
    QCheckBox* m_searchPhase = nullptr;
    QPushButton* m_homeButton = nullptr;
    CGantryDoubleDriveLogic::Fields m_homingFields;
    std::atomic<int32_t> m_homedNullOffset{0};
    CWorkerThread m_worker; // last: Run uses the members above
};
