/*
 * Builds the motor status pane on top of CMotorStatusLogic and keeps it in step with the logic's
 * signals. The "+" and "-" buttons call the logic directly, and the logic reports the new motor
 * through motorChanged. statusChanged, raised by the polling worker, repaints every flag label's
 * colour and tooltip from the logic's current word, firmware version and readout state.
 */
#include "motors/MotorStatusDialog.h"

#include "app/core/ReadoutToolTip.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Flags 0 to 6 fill the left pair of grid columns and flags 7 to 13 the right pair, with rows
// reused through i % 7. For example, index 9 lands on row 2, columns 2 and 3.
constexpr size_t kLeftColumnFlags = 7;

// Converts the app's Rgb to a QColor, one channel at a time.
QColor ColourOf(Rgb colour)
{
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

} // namespace

CMotorStatusDialog::CMotorStatusDialog(CAppContext& context, QWidget* parent)
    : CScrollDialog(parent), m_logic(context)
{
    setObjectName(QStringLiteral("CMotorStatusDialog"));
    BuildControls();
    connect(m_plus, &QPushButton::clicked, &m_logic, &CMotorStatusLogic::NextMotor);
    connect(m_minus, &QPushButton::clicked, &m_logic, &CMotorStatusLogic::PreviousMotor);
    connect(&m_logic, &CMotorStatusLogic::motorChanged, this, &CMotorStatusDialog::ShowMotor);
    connect(&m_logic, &CMotorStatusLogic::statusChanged, this, &CMotorStatusDialog::PaintFlags);
    // Sizing happens after the layouts are built, so it uses the content's full size hint.
    SetFullSize(Content()->sizeHint());
    // The first paint comes before the worker starts, so the labels show the logic's initial word
    // as soon as the pane appears.
    PaintFlags();
    // The worker starts last, once every connection is made, so its first statusChanged reaches
    // PaintFlags.
    m_logic.Start();
}

CMotorStatusDialog::~CMotorStatusDialog()
{
    // Before the labels go: the worker's last signal must find nobody.
    m_logic.Stop();
}

void CMotorStatusDialog::BuildControls()
{
    auto* motorGroup = new QGroupBox(tr("Option Motor Number"), Content());
    auto* motorRow = new QHBoxLayout(motorGroup);
    motorRow->addWidget(new QLabel(tr("Motor:"), motorGroup));
    m_motorDisplay = new QLabel(QStringLiteral("1"), motorGroup);
    m_motorDisplay->setObjectName(QStringLiteral("motor1044"));
    m_motorDisplay->setAlignment(Qt::AlignCenter);
    m_motorDisplay->setFrameShape(QFrame::StyledPanel);
    m_motorDisplay->setMinimumWidth(40);
    motorRow->addWidget(m_motorDisplay);
    m_plus = new QPushButton(QStringLiteral("+"), motorGroup);
    m_plus->setObjectName(QStringLiteral("plus1035"));
    m_minus = new QPushButton(QStringLiteral("-"), motorGroup);
    m_minus->setObjectName(QStringLiteral("minus1414"));
    for (QPushButton* button : {m_plus, m_minus}) {
        button->setFixedWidth(32);
        button->setAutoDefault(false);
        motorRow->addWidget(button);
    }
    motorRow->addStretch(1);

    m_statusGroup = new QGroupBox(tr("Status"), Content());
    QGroupBox* statusGroup = m_statusGroup;
    auto* grid = new QGridLayout(statusGroup);
    grid->setHorizontalSpacing(6);
    for (size_t i = 0; i < kMotorStatusFlagCount; ++i) {
        const MotorStatusFlag& flag = MotorStatusFlags()[i];
        const int row = static_cast<int>(i % kLeftColumnFlags);
        const int column = i < kLeftColumnFlags ? 0 : 2;
        grid->addWidget(new QLabel(QStringLiteral("%1:").arg(flag.number), statusGroup), row, column);
        // The table's English label is translated here, in the same context the table marks it
        // with.
        auto* label = new QLabel(QCoreApplication::translate("CMotorStatusDialog", flag.label), statusGroup);
        // Object names carry each flag's control id; for example, the first flag's label is named
        // "flag1045".
        label->setObjectName(QStringLiteral("flag%1").arg(flag.labelControl));
        grid->addWidget(label, row, column + 1);
        m_flagLabels[i] = label;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(Content());
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(motorGroup);
    layout->addWidget(statusGroup);
    layout->addStretch(1);
}

void CMotorStatusDialog::ShowMotor(int motor)
{
    m_motorDisplay->setText(QString::number(motor));
}

void CMotorStatusDialog::PaintFlags()
{
    // One tooltip, built from the readout stamp, goes on the group and on every label alike.
    const QString toolTip = ReadoutToolTip(m_logic.Readout());
    m_statusGroup->setToolTip(toolTip);
    for (size_t i = 0; i < kMotorStatusFlagCount; ++i) {
        // Only WindowText is changed, on a copy of the label's palette, so the other palette roles
        // keep their values.
        QPalette palette = m_flagLabels[i]->palette();
        palette.setColor(QPalette::WindowText, ColourOf(m_logic.FlagColour(i)));
        m_flagLabels[i]->setPalette(palette);
        m_flagLabels[i]->setToolTip(toolTip);
    }
}
