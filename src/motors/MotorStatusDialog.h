#pragma once

#include "app/ui/ScrollDialog.h"
#include "motors/MotorStatusFlags.h"
#include "motors/MotorStatusLogic.h"

#include <QLabel>
#include <array>

class CAppContext;
class QGroupBox;
class QPushButton;

// The body of the "Motor Status" pane: the motor chosen with "+" and "-" and
// the fourteen status flags, each label red while its flag is active; greyed,
// with since when on hover, while the word is held over from an earlier
// reply. The
// polling worker starts with the dialog and runs until it is destroyed (or
// the main window stops it).
class CMotorStatusDialog : public CScrollDialog
{
    Q_OBJECT

public:
    explicit CMotorStatusDialog(CAppContext& context, QWidget* parent = nullptr);
    ~CMotorStatusDialog() override;

    CMotorStatusLogic& Logic() { return m_logic; }
    QLabel* MotorDisplay() const { return m_motorDisplay; }
    QPushButton* PlusButton() const { return m_plus; }
    QPushButton* MinusButton() const { return m_minus; }
    QLabel* FlagLabel(size_t index) const { return m_flagLabels.at(index); }
    QGroupBox* StatusGroup() const { return m_statusGroup; }

private:
    void BuildControls();
    void ShowMotor(int motor);
    void PaintFlags();

    CMotorStatusLogic m_logic;
    QLabel* m_motorDisplay = nullptr;
    QPushButton* m_plus = nullptr;
    QPushButton* m_minus = nullptr;
    QGroupBox* m_statusGroup = nullptr;
    std::array<QLabel*, kMotorStatusFlagCount> m_flagLabels{};
};
