/*
 * Builds the Motor Setting form and moves values between its widgets and the Fields record held by
 * CMotorControlLogic. Each action that talks to the controller first runs ReadFields, which parses
 * the six number fields into that record and stops the action on the first bad one. The logic then
 * refreshes or applies from the record, and ShowFields writes the refreshed record back into the
 * widgets. The drive homing window is opened on demand and held by a QPointer, so Apply adds its
 * settings only while that window still exists.
 */
#include "motors/MotorControlDialog.h"

#include "app/base/DecimalText.h"
#include "app/core/AppContext.h"
#include "app/core/Prompter.h"
#include "link/ControllerLink.h"
#include "motors/GoHomeSettingDlg.h"
#include "motors/MotorTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

namespace {

// Looks up a text by its id in the motor text table, through a MotorTexts object made for each
// call.
QString Text(int id)
{
    return MotorTexts().Text(id);
}

} // namespace

// Order matters: the widgets must exist before Refresh runs. At this point the motor field is
// still empty, so Refresh skips ReadFields and loads the logic's current motor straight from the
// controller.
CMotorControlDialog::CMotorControlDialog(CAppContext& context, QWidget* parent)
    : CScrollDialog(parent), m_context(context), m_logic(context.Link())
{
    setObjectName(QStringLiteral("CMotorControlDialog"));
    setWindowTitle(tr("Motor Setting"));
    BuildControls();
    m_tip->setText(Text(MotorText::kMotorSettingTip));
    Refresh();
    ShowDriveButton();
    // Firmware older than kFirstInvertBitsFirmware has a single invert flag, so boxes 1 to 5 are
    // disabled and only box 0 stays usable. InvertValue also sends only bit 0 for such firmware.
    if (m_context.Link().GetFirmwareVersion(false) < CMotorControlLogic::kFirstInvertBitsFirmware)
        for (int bit = 1; bit < 6; ++bit)
            m_invert[bit]->setEnabled(false);
}

void CMotorControlDialog::showEvent(QShowEvent* event)
{
    // Built before it is put in a window: the scrolled area is what the
    // filled-in, styled layout asks once it is shown.
    SetFullSize(Content()->sizeHint());
    CScrollDialog::showEvent(event);
}

// Lays out a four-column grid: a label, a field, then a unit label or button spanning columns 2
// and 3.
void CMotorControlDialog::BuildControls()
{
    auto* grid = new QGridLayout(Content());
    auto row = [grid](int r, QWidget* label, QWidget* field, QWidget* unit = nullptr) {
        grid->addWidget(label, r, 0);
        grid->addWidget(field, r, 1);
        if (unit)
            grid->addWidget(unit, r, 2, 1, 2);
    };
    m_motor = new QLineEdit(Content());
    auto* plus = new QPushButton(QStringLiteral("+"), Content());
    auto* minus = new QPushButton(QStringLiteral("-"), Content());
    grid->addWidget(new QLabel(tr("Motor number:"), Content()), 0, 0);
    grid->addWidget(m_motor, 0, 1);
    grid->addWidget(plus, 0, 2);
    grid->addWidget(minus, 0, 3);
    m_mode = new QComboBox(Content());
    // The items come from consecutive text ids, so a combo index is the same number as
    // Fields::modeIndex.
    for (int i = 0; i < CMotorControlLogic::kModeCount; ++i)
        m_mode->addItem(Text(MotorText::kFirstModeText + i));
    // Widens the popup list to its widest entry plus 10 pixels, so long mode names are not cut
    // off.
    m_mode->view()->setMinimumWidth(m_mode->view()->sizeHintForColumn(0) + 10);
    row(1, new QLabel(tr("Motor control mode:"), Content()), m_mode);
    m_driveButton = new QPushButton(tr("drive setting.."), Content());
    grid->addWidget(m_driveButton, 1, 2, 1, 2);
    m_numerator = new QLineEdit(Content());
    m_denominator = new QLineEdit(Content());
    auto* scale = new QHBoxLayout;
    scale->addWidget(m_numerator);
    scale->addWidget(new QLabel(QStringLiteral("/"), Content()));
    scale->addWidget(m_denominator);
    grid->addWidget(new QLabel(tr("Subdivision ratio:"), Content()), 2, 0);
    grid->addLayout(scale, 2, 1);
    grid->addWidget(new QLabel(tr("(count/mm)"), Content()), 2, 2, 1, 2);
    m_acceleration = new QLineEdit(Content());
    row(3, new QLabel(tr("Acceleration time:"), Content()), m_acceleration,
        new QLabel(tr("(ms)"), Content()));
    m_velocity = new QLineEdit(Content());
    row(4, new QLabel(tr("Target velocity:"), Content()), m_velocity, new QLabel(tr("(mm/s)"), Content()));
    m_homingVelocity = new QLineEdit(Content());
    row(5, new QLabel(tr("Go Home velocity:"), Content()), m_homingVelocity,
        new QLabel(tr("(mm/s)"), Content()));
    m_useMotor = new QCheckBox(tr("Use motor"), Content());
    grid->addWidget(m_useMotor, 6, 0);
    const QString invertLabels[6] = {tr("Limit and Home Invert"), tr("Positive Limit Invert"),
                                     tr("Negative limit Invert"), tr("Home Invert"),
                                     tr("Driver Alarm Invert"),   tr("Driver ready Invert")};
    for (int bit = 0; bit < 6; ++bit) {
        m_invert[bit] = new QCheckBox(invertLabels[bit], Content());
        // Places two boxes per row. For example, bits 0 and 1 go on row 7 at columns 0 and 2, and
        // bit 5 goes on row 9 at column 2.
        grid->addWidget(m_invert[bit], 7 + bit / 2, (bit % 2) * 2, 1, 2);
    }
    m_virtualEncoder = new QCheckBox(tr("Virtual Encoder"), Content());
    m_directionFlip = new QCheckBox(tr("Encoder direction flip"), Content());
    grid->addWidget(m_virtualEncoder, 10, 0, 1, 2);
    grid->addWidget(m_directionFlip, 10, 2, 1, 2);
    auto* apply = new QPushButton(tr("Apply"), Content());
    grid->addWidget(apply, 11, 2, 1, 2);
    m_tip = new QLabel(Content());
    m_tip->setWordWrap(true);
    grid->addWidget(new QLabel(tr("Tip:"), Content()), 12, 0);
    grid->addWidget(m_tip, 12, 1, 1, 3);
    // The stretch row below the last control keeps all the rows packed at the top of the scrolled
    // area.
    grid->setRowStretch(13, 1);

    connect(plus, &QPushButton::clicked, this, [this] { StepMotor(1); });
    connect(minus, &QPushButton::clicked, this, [this] { StepMotor(-1); });
    connect(m_mode, &QComboBox::currentIndexChanged, this, &CMotorControlDialog::ShowDriveButton);
    connect(m_driveButton, &QPushButton::clicked, this, &CMotorControlDialog::OpenDriveHoming);
    connect(apply, &QPushButton::clicked, this, &CMotorControlDialog::Apply);
}

QString CMotorControlDialog::Tip() const
{
    return m_tip->text();
}

void CMotorControlDialog::ShowDriveButton()
{
    // Index 5 is the mode that Refresh reports when the motor's item 02 holds 6, and that Apply
    // writes back as 02=6. Only that mode uses the drive homing window.
    m_driveButton->setVisible(m_mode->currentIndex() == 5);
}

// Parses all six fields before writing the record, so a bad field leaves Current() untouched.
// Motor, numerator and denominator may be negative. Fields from index 3 on must not be negative,
// because they are stored unsigned. A zero denominator passes here, and Apply refuses it later. On
// the first failure the user is warned, focus moves to that field, and false is returned.
bool CMotorControlDialog::ReadFields()
{
    auto& f = m_logic.Current();
    int32_t values[6] = {};
    QLineEdit* edits[6] = {m_motor, m_numerator, m_denominator, m_acceleration, m_velocity, m_homingVelocity};
    for (int i = 0; i < 6; ++i) {
        const auto parsed = ParseDecimalInt(edits[i]->text().toStdString());
        if (!parsed || (i >= 3 && *parsed < 0)) {
            m_context.Prompter().Show(Text(MotorText::kWarningCaption), tr("Please enter a whole number."),
                                      PromptIcon::Warning);
            edits[i]->setFocus();
            return false;
        }
        values[i] = *parsed;
    }
    f.motor = values[0];
    f.numerator = values[1];
    f.denominator = values[2];
    // The check above keeps these values at zero or more, so the unsigned casts keep the number
    // unchanged.
    f.accelerationTime = static_cast<uint32_t>(values[3]);
    f.targetVelocity = static_cast<uint32_t>(values[4]);
    f.homingVelocity = static_cast<uint32_t>(values[5]);
    f.modeIndex = m_mode->currentIndex();
    f.useMotor = m_useMotor->isChecked();
    for (int bit = 0; bit < 6; ++bit)
        f.invert[bit] = m_invert[bit]->isChecked();
    f.virtualEncoder = m_virtualEncoder->isChecked();
    f.directionFlip = m_directionFlip->isChecked();
    return true;
}

void CMotorControlDialog::ShowFields()
{
    const auto& f = m_logic.Current();
    m_motor->setText(QString::number(f.motor));
    // An index outside the combo's range clears the selection with -1. The resulting index change
    // also runs ShowDriveButton, which then hides the drive button.
    m_mode->setCurrentIndex(f.modeIndex >= 0 && f.modeIndex < CMotorControlLogic::kModeCount ? f.modeIndex
                                                                                             : -1);
    m_numerator->setText(QString::number(f.numerator));
    m_denominator->setText(QString::number(f.denominator));
    m_acceleration->setText(QString::number(f.accelerationTime));
    m_velocity->setText(QString::number(f.targetVelocity));
    m_homingVelocity->setText(QString::number(f.homingVelocity));
    m_useMotor->setChecked(f.useMotor);
    for (int bit = 0; bit < 6; ++bit)
        m_invert[bit]->setChecked(f.invert[bit]);
    m_virtualEncoder->setChecked(f.virtualEncoder);
    m_directionFlip->setChecked(f.directionFlip);
}

// The typed motor number is taken first, so that the motor the user chose is the one reloaded. A
// bad field stops here with no controller read. The other typed values are then overwritten by
// what the controller reports.
void CMotorControlDialog::Refresh()
{
    if (!m_motor->text().isEmpty() && !ReadFields())
        return;
    m_logic.Refresh();
    ShowFields();
}

// Wraps around at both ends. With 4 motors, + from 4 gives 1, - from 1 gives 4, and a typed 10
// followed by + gives 1. A motor count below 1 is treated as 1.
void CMotorControlDialog::StepMotor(int delta)
{
    if (!ReadFields())
        return;
    const int count = std::max(1, m_context.MotorCount());
    int32_t& motor = m_logic.Current().motor;
    motor += delta;
    if (motor > count)
        motor = 1;
    if (motor < 1)
        motor = count;
    m_logic.Refresh();
    ShowFields();
}

// Each call opens a new window for the typed motor. Only the newest window is kept in
// m_driveHoming, which becomes null once that window closes and deletes itself.
void CMotorControlDialog::OpenDriveHoming()
{
    if (!ReadFields())
        return;
    auto* window = new gohomeSettingDlg(m_context.Link(), m_logic.Current().motor, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    m_driveHoming = window;
}

// The drive homing method index and four typed texts are added only while that window is open. A
// zero denominator is refused before anything is sent, and focus goes to that field. Otherwise the
// tip shows the text id the logic returned: the failing step's text, or the final success text.
void CMotorControlDialog::Apply()
{
    if (!ReadFields())
        return;
    std::optional<CMotorControlLogic::DriveHoming> drive;
    if (m_driveHoming) {
        drive = CMotorControlLogic::DriveHoming{m_driveHoming->MethodList()->currentIndex(),
                                                {m_driveHoming->FirstSpeed()->text().toStdString(),
                                                 m_driveHoming->SecondSpeed()->text().toStdString(),
                                                 m_driveHoming->Acceleration()->text().toStdString(),
                                                 m_driveHoming->ZeroOffset()->text().toStdString()}};
    }
    const auto result = m_logic.Apply(drive);
    if (result.denominatorZero) {
        m_context.Prompter().Show(Text(MotorText::kErrorCaption), Text(MotorText::kDenominatorZero),
                                  PromptIcon::Error);
        m_denominator->setFocus();
        return;
    }
    m_tip->setText(Text(result.lastText));
}
