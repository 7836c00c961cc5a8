/*
 * Qt widget that edits one coordinate system through CMotorCoordinateSystemLogic. Choosing a
 * system in the combo loads that system from the controller, and Apply or Save first parse the
 * edits into the logic's fields. ReadFields is the only path from the edits to the fields, and it
 * stops at the first box that does not parse; ShowFields copies the fields back into the edits.
 * Outcomes from the logic arrive as text ids, which are shown through the context's prompter; a
 * zero denominator also moves the focus to that axis's box.
 */
#include "motors/MotorCoordinateSystemSettingDialog.h"

#include "app/base/DecimalText.h"
#include "app/core/AppContext.h"
#include "app/core/Prompter.h"
#include "motors/MotorTexts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Looks up a prompt text by id. It is used both for the fixed captions and for the ids the logic
// returns.
QString Text(int id)
{
    return MotorTexts().Text(id);
}

} // namespace

CMotorCoordinateSystemSettingDialog::CMotorCoordinateSystemSettingDialog(CAppContext& context,
                                                                         QWidget* parent)
    : QWidget(parent), m_context(context), m_logic(context.Link())
{
    setObjectName(QStringLiteral("CMotorCoordinateSystemSettingDialog"));
    setWindowTitle(tr("Motor coordinate Settings interface"));
    // The controls must exist before ShowFields writes into them. Load then fills the fields for
    // system 1, since index starts at 0.
    BuildControls();
    m_logic.Load();
    ShowFields();
}

void CMotorCoordinateSystemSettingDialog::BuildControls()
{
    auto* grid = new QGridLayout(this);
    m_system = new QComboBox(this);
    // The items are added before the combo's signal is connected below, so the first item becoming
    // current does not trigger a load.
    for (int system = 1; system <= 4; ++system)
        m_system->addItem(QStringLiteral("CS%1").arg(system));
    grid->addWidget(new QLabel(tr("Coordinate:"), this), 0, 0);
    grid->addWidget(m_system, 0, 1);
    const QString labels[3] = {tr("X motor:"), tr("Y motor:"), tr("Z motor:")};
    for (int axis = 0; axis < 3; ++axis) {
        m_motors[axis] = new QLineEdit(this);
        m_numerators[axis] = new QLineEdit(this);
        m_denominators[axis] = new QLineEdit(this);
        // Each axis takes one grid row, from 1 to 3: label, motor, range hint, numerator, slash,
        // denominator, units.
        grid->addWidget(new QLabel(labels[axis], this), axis + 1, 0);
        grid->addWidget(m_motors[axis], axis + 1, 1);
        grid->addWidget(new QLabel(tr("(1~8)"), this), axis + 1, 2);
        grid->addWidget(m_numerators[axis], axis + 1, 3);
        grid->addWidget(new QLabel(QStringLiteral("/"), this), axis + 1, 4);
        grid->addWidget(m_denominators[axis], axis + 1, 5);
        grid->addWidget(new QLabel(tr("(count/mm)"), this), axis + 1, 6);
    }
    m_velocity = new QLineEdit(this);
    grid->addWidget(new QLabel(tr("Velocity:"), this), 4, 0);
    grid->addWidget(m_velocity, 4, 1);
    grid->addWidget(new QLabel(tr("(mm/s)"), this), 4, 2);
    auto* apply = new QPushButton(tr("Apply"), this);
    auto* save = new QPushButton(tr("Save"), this);
    auto* exit = new QPushButton(tr("Exit"), this);
    grid->addWidget(apply, 5, 3);
    grid->addWidget(save, 5, 5);
    grid->addWidget(exit, 5, 6);
    grid->setRowStretch(6, 1);
    // ReadFields' result is not used here. The new index is set next, and Load replaces every
    // field with the chosen system's values. A bad entry therefore shows the warning, and the new
    // system still loads.
    connect(m_system, &QComboBox::currentIndexChanged, this, [this](int index) {
        ReadFields();
        m_logic.Current().index = index;
        m_logic.Load();
        ShowFields();
    });
    connect(apply, &QPushButton::clicked, this, &CMotorCoordinateSystemSettingDialog::Apply);
    connect(save, &QPushButton::clicked, this, &CMotorCoordinateSystemSettingDialog::Save);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

void CMotorCoordinateSystemSettingDialog::ShowFields()
{
    const auto& f = m_logic.Current();
    for (int axis = 0; axis < 3; ++axis) {
        m_motors[axis]->setText(QString::number(f.motors[axis]));
        m_numerators[axis]->setText(QString::number(f.numerators[axis]));
        m_denominators[axis]->setText(QString::number(f.denominators[axis]));
    }
    m_velocity->setText(QString::number(static_cast<double>(f.velocity)));
}

bool CMotorCoordinateSystemSettingDialog::ReadFields()
{
    auto& f = m_logic.Current();
    // Shows one warning, moves the focus to the offending box and yields false, so each refusal
    // returns in one line.
    auto refuse = [this](QLineEdit* edit) {
        m_context.Prompter().Show(Text(MotorText::kWarningCaption), tr("Please enter a number."),
                                  PromptIcon::Warning);
        edit->setFocus();
        return false;
    };
    for (int axis = 0; axis < 3; ++axis) {
        const auto motor = ParseDecimalInt(m_motors[axis]->text().toStdString());
        // This check only keeps the motor number within int16_t; the 1 to 8 range is checked when
        // the logic applies.
        if (!motor || *motor < INT16_MIN || *motor > INT16_MAX)
            return refuse(m_motors[axis]);
        const auto numerator = ParseDecimalInt(m_numerators[axis]->text().toStdString());
        if (!numerator)
            return refuse(m_numerators[axis]);
        const auto denominator = ParseDecimalInt(m_denominators[axis]->text().toStdString());
        // A zero denominator parses here; Apply reports it separately.
        if (!denominator)
            return refuse(m_denominators[axis]);
        // Fields are written one axis at a time, so a refusal on the Y row leaves the X row
        // already updated.
        f.motors[axis] = static_cast<int16_t>(*motor);
        f.numerators[axis] = *numerator;
        f.denominators[axis] = *denominator;
    }
    const auto velocity = ParseDecimalReal(m_velocity->text().toStdString());
    if (!velocity)
        return refuse(m_velocity);
    f.velocity = static_cast<float>(*velocity);
    // The index is taken only after every box has parsed.
    f.index = m_system->currentIndex();
    return true;
}

bool CMotorCoordinateSystemSettingDialog::ReportApply(const CMotorCoordinateSystemLogic::ApplyResult& result)
{
    if (result.ok)
        return true;
    // This case is checked before the text id, because its text id is 0. It puts the cursor in
    // that axis's denominator box.
    if (result.zeroDenominator >= 0) {
        m_context.Prompter().Show(Text(MotorText::kErrorCaption), Text(MotorText::kDenominatorZero),
                                  PromptIcon::Error);
        m_denominators[result.zeroDenominator]->setFocus();
        return false;
    }
    m_context.Prompter().Show(Text(MotorText::kErrorCaption), Text(result.text), PromptIcon::Error);
    return false;
}

void CMotorCoordinateSystemSettingDialog::Apply()
{
    if (ReadFields())
        ReportApply(m_logic.Apply());
}

void CMotorCoordinateSystemSettingDialog::Save()
{
    if (!ReadFields())
        return;
    // The logic's Save runs the apply itself. The apply's outcome is shown first, and the save's
    // own outcome follows as a second prompt.
    CMotorCoordinateSystemLogic::ApplyResult applied;
    const int saved = m_logic.Save(applied);
    ReportApply(applied);
    // Only 31059 counts as success and picks the information caption and icon; any other id picks
    // the error ones.
    const bool ok = saved == 31059;
    m_context.Prompter().Show(Text(ok ? MotorText::kPromptCaption : MotorText::kErrorCaption), Text(saved),
                              ok ? PromptIcon::Information : PromptIcon::Error);
}
