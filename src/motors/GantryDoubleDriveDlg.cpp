/*
 * Edits gantry drive pairs in a scrolled dialog and runs their homing on a worker thread.
 * ReadFields and ShowFields carry values between the widgets and m_logic.Current(), and the
 * buttons act on the logic only after ReadFields accepts the entries. Homing copies the current
 * fields into m_homingFields and disables every control but the home button. m_worker then calls
 * Run on its own thread. Run publishes the reached null offset through an atomic and queues
 * HomingEnded to the dialog's thread, which restores the controls according to the result.
 */
#include "motors/GantryDoubleDriveDlg.h"

#include "app/base/DecimalText.h"
#include "app/core/AppContext.h"
#include "app/core/Prompter.h"
#include "app/ui/HomingDone.h"
#include "motors/MotorTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>

namespace {

QString Text(int id)
{
    return MotorTexts().Text(id);
}

} // namespace

CGantryDoubleDriveDlg::CGantryDoubleDriveDlg(CAppContext& context, QWidget* parent)
    : CScrollDialog(parent), m_context(context), m_logic(context.Link(), context.MotorCount())
{
    setObjectName(QStringLiteral("CGantryDoubleDriveDlg"));
    BuildControls();
    // Built before it is put in a window or pane: its full size is what its layout asks.
    SetFullSize(Content()->sizeHint());
    // The worker calls back into Run on this object, so the dialog must be its callback before any
    // Start.
    m_worker.SetCallback(this);
}

CGantryDoubleDriveDlg::~CGantryDoubleDriveDlg()
{
    // Stops the worker and waits, so Run no longer touches the homing fields or the atomic when
    // members are destroyed.
    m_worker.StopAndWait();
}

void CGantryDoubleDriveDlg::BuildControls()
{
    auto* layout = new QGridLayout(Content());
    m_principal = new QComboBox(Content());
    m_follow = new QComboBox(Content());
    m_limitError = new QLineEdit(Content());
    m_nullOffset = new QLineEdit(Content());
    // The null offset is only shown; it changes through homing, not by typing.
    m_nullOffset->setReadOnly(true);
    m_stepLength = new QLineEdit(Content());
    layout->addWidget(new QLabel(tr("PrinAxis:"), Content()), 0, 0);
    layout->addWidget(m_principal, 0, 1);
    layout->addWidget(new QLabel(tr("FollowAxis:"), Content()), 0, 2);
    layout->addWidget(m_follow, 0, 3);
    layout->addWidget(new QLabel(tr("Limit error:"), Content()), 1, 0);
    layout->addWidget(m_limitError, 1, 1);
    layout->addWidget(new QLabel(tr("Cnt"), Content()), 1, 2);
    layout->addWidget(new QLabel(tr("Null offset:"), Content()), 2, 0);
    layout->addWidget(m_nullOffset, 2, 1);
    layout->addWidget(new QLabel(tr("Step length:"), Content()), 3, 0);
    layout->addWidget(m_stepLength, 3, 1);
    layout->addWidget(new QLabel(tr("Cnt"), Content()), 3, 2);

    auto* group = new QGroupBox(tr("GantryGroup"), Content());
    auto* groupRow = new QHBoxLayout(group);
    m_groupNumber = new QLineEdit(group);
    m_groupNumber->setReadOnly(true);
    m_groupNumber->setMaximumWidth(60);
    // "+" moves to the next group and "-" to the previous one; both then redisplay that group's
    // fields.
    auto* next = new QPushButton(QStringLiteral("+"), group);
    auto* previous = new QPushButton(QStringLiteral("-"), group);
    groupRow->addWidget(m_groupNumber);
    groupRow->addWidget(next);
    groupRow->addWidget(previous);
    layout->addWidget(group, 4, 0, 1, 2);

    m_rigid = new QRadioButton(tr("Rigid"), Content());
    m_flexible = new QRadioButton(tr("Flexible"), Content());
    // ShowFields never sets the rigid or search-phase choices, so they keep their on-screen state
    // when the group changes.
    m_rigid->setChecked(true);
    m_searchPhase = new QCheckBox(tr("Search phase"), Content());
    layout->addWidget(m_rigid, 4, 2);
    layout->addWidget(m_flexible, 4, 3);
    layout->addWidget(m_searchPhase, 5, 2, 1, 2);

    auto* forward = new QPushButton(tr("Forward lnch motion+"), Content());
    auto* backward = new QPushButton(tr("Negative lnch motion-"), Content());
    auto* save = new QPushButton(tr("Save Configuration"), Content());
    auto* clear = new QPushButton(tr("Empty Configuration"), Content());
    auto* zero = new QPushButton(tr("Coordinate zero"), Content());
    m_homeButton = new QPushButton(Text(MotorText::kGantryHomeCaption), Content());
    m_homeButton->setObjectName(QStringLiteral("initHoming"));
    layout->addWidget(forward, 6, 0, 1, 2);
    layout->addWidget(backward, 6, 2, 1, 2);
    layout->addWidget(save, 7, 0, 1, 2);
    layout->addWidget(clear, 7, 2, 1, 2);
    layout->addWidget(zero, 8, 0, 1, 2);
    layout->addWidget(m_homeButton, 8, 2, 1, 2);
    // The empty row below the buttons takes the spare height, which keeps the controls at the top.
    layout->setRowStretch(9, 1);

    connect(next, &QPushButton::clicked, this, [this] {
        m_logic.NextGroup();
        ShowFields();
    });
    connect(previous, &QPushButton::clicked, this, [this] {
        m_logic.PreviousGroup();
        ShowFields();
    });
    connect(forward, &QPushButton::clicked, this, [this] {
        // A motion or zeroing is sent only after the typed fields are valid and stored in the
        // current group.
        if (ReadFields())
            m_logic.StepPrincipal(true);
    });
    connect(backward, &QPushButton::clicked, this, [this] {
        if (ReadFields())
            m_logic.StepPrincipal(false);
    });
    connect(save, &QPushButton::clicked, this, &CGantryDoubleDriveDlg::SavePair);
    connect(clear, &QPushButton::clicked, this, &CGantryDoubleDriveDlg::ClearPairs);
    connect(zero, &QPushButton::clicked, this, [this] {
        if (ReadFields())
            m_logic.ZeroCoordinates();
    });
    connect(m_homeButton, &QPushButton::clicked, this, &CGantryDoubleDriveDlg::ToggleHoming);
}

void CGantryDoubleDriveDlg::showEvent(QShowEvent* event)
{
    CScrollDialog::showEvent(event);
    // While homing runs, the lists and pairs are not reread, so the display stays on the group
    // being homed.
    if (m_worker.IsRunning())
        return;
    FillMotorLists();
    m_logic.ReadPairs();
    ShowFields();
    // The motor lists are filled only now; the scrolled area follows their width.
    SetFullSize(Content()->sizeHint());
}

void CGantryDoubleDriveDlg::FillMotorLists()
{
    for (QComboBox* list : {m_principal, m_follow}) {
        list->clear();
        // Item i holds motor i+1, so a list's index is the zero-based motor: choosing "3" stores 2
        // in the pair.
        for (int motor = 1; motor <= m_logic.MotorCount(); ++motor)
            list->addItem(QString::number(motor));
    }
}

bool CGantryDoubleDriveDlg::ReadFields()
{
    // A reference: the values below go straight into the logic's current group.
    auto& fields = m_logic.Current();
    const auto limit = ParseDecimalInt(m_limitError->text().toStdString());
    const auto step = ParseDecimalInt(m_stepLength->text().toStdString());
    // The limit must be a whole number of at least 0, since it is stored unsigned; the step may be
    // negative. Focus goes to the limit field when it is the bad one and to the step field
    // otherwise: a limit of "-5" puts focus on the limit.
    if (!limit || *limit < 0 || !step) {
        m_context.Prompter().Show(Text(MotorText::kWarningCaption), tr("Please enter a whole number."),
                                  PromptIcon::Warning);
        (limit && *limit >= 0 ? m_stepLength : m_limitError)->setFocus();
        return false;
    }
    fields.pair.principal = m_principal->currentIndex();
    fields.pair.follow = m_follow->currentIndex();
    fields.pair.limitError = static_cast<uint32_t>(*limit);
    fields.stepLength = *step;
    fields.rigid = m_rigid->isChecked();
    fields.searchPhase = m_searchPhase->isChecked();
    return true;
}

void CGantryDoubleDriveDlg::ShowFields()
{
    const auto& fields = m_logic.Current();
    m_principal->setCurrentIndex(fields.pair.principal);
    m_follow->setCurrentIndex(fields.pair.follow);
    m_limitError->setText(QString::number(fields.pair.limitError));
    m_nullOffset->setText(QString::number(fields.pair.nullOffset));
    m_stepLength->setText(QString::number(fields.stepLength));
    m_groupNumber->setText(QString::number(fields.groupNumber));
}

void CGantryDoubleDriveDlg::SavePair()
{
    if (!ReadFields())
        return;
    using Outcome = CGantryDoubleDriveLogic::Outcome;
    // ShowFields runs only after Done, so a refused or failed save leaves the typed values on
    // screen.
    switch (m_logic.SavePair()) {
    case Outcome::SameMotors:
        m_context.Prompter().Show(Text(MotorText::kWarningCaption), Text(MotorText::kGantrySameMotors),
                                  PromptIcon::Warning);
        return;
    case Outcome::Failed:
        m_context.Prompter().Show(Text(MotorText::kErrorCaption), Text(MotorText::kGantryConfigFailed),
                                  PromptIcon::Error);
        return;
    case Outcome::Done:
        ShowFields();
        m_context.Prompter().Show(Text(MotorText::kPromptCaption), Text(MotorText::kGantryConfigured),
                                  PromptIcon::Information);
        return;
    }
}

void CGantryDoubleDriveDlg::ClearPairs()
{
    if (m_logic.ClearPairs() != CGantryDoubleDriveLogic::Outcome::Done) {
        m_context.Prompter().Show(Text(MotorText::kWarningCaption), Text(MotorText::kGantryClearFailed),
                                  PromptIcon::Warning);
        return;
    }
    ShowFields();
    m_context.Prompter().Show(Text(MotorText::kPromptCaption), Text(MotorText::kGantryCleared),
                              PromptIcon::Information);
}

void CGantryDoubleDriveDlg::SetControlsEnabled(bool enabled)
{
    // This covers every widget under the content, labels included, except the home button, which
    // stays usable as the stop button.
    for (QWidget* child : Content()->findChildren<QWidget*>())
        if (child != m_homeButton)
            child->setEnabled(enabled);
}

void CGantryDoubleDriveDlg::ToggleHoming()
{
    // A click while homing runs asks the worker to stop without waiting for it, and the controls
    // come back at once; HomingEnded has nothing to undo for Stopped.
    if (m_worker.IsRunning()) {
        SetControlsEnabled(true);
        m_homeButton->setText(Text(MotorText::kGantryHomeCaption));
        m_worker.RequestStop();
        return;
    }
    if (!ReadFields())
        return;
    // The worker reads this copy, so edits to the current group cannot change a run in progress.
    m_homingFields = m_logic.Current();
    SetControlsEnabled(false);
    m_homeButton->setText(Text(MotorText::kStopZero));
    // If the thread cannot start, the controls and caption are restored and the worker's failure
    // text is shown.
    if (!m_worker.Start()) {
        SetControlsEnabled(true);
        m_homeButton->setText(Text(MotorText::kGantryHomeCaption));
        m_context.Prompter().Show(Text(MotorText::kErrorCaption),
                                  QString::fromStdString(FailureText(m_worker)), PromptIcon::Error);
    }
}

uint32_t CGantryDoubleDriveDlg::Run(CWorkerThread& thread)
{
    // The pacer gives RunGantryHoming its waits through the worker's SleepFor, and a millisecond
    // clock from steady_clock, which never goes backwards.
    const GantryPacer pacer{[&thread](int ms) { return thread.SleepFor(std::chrono::milliseconds(ms)); },
                            [] {
                                return std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now().time_since_epoch())
                                    .count();
                            }};
    // Starts from the stored null offset; RunGantryHoming updates it through the reference, and
    // the value is published whatever the result.
    int32_t nullOffset = m_homingFields.pair.nullOffset;
    const GantryHomingResult result = RunGantryHoming(m_context.Link(), m_homingFields, pacer, nullOffset);
    // Atomic because HomingEnded reads it on the dialog's thread.
    m_homedNullOffset.store(nullOffset);
    if (result == GantryHomingResult::Completed)
        ShowHomingDone(m_context, [&thread] { return thread.IsStopRequested(); });
    // Queued to this object, so HomingEnded runs on the dialog's thread after ShowHomingDone has
    // returned.
    QMetaObject::invokeMethod(
        this, [this, result] { HomingEnded(static_cast<int>(result)); }, Qt::QueuedConnection);
    // 1 for a completed run, 0 for every other result.
    return result == GantryHomingResult::Completed ? 1 : 0;
}

void CGantryDoubleDriveDlg::HomingEnded(int result)
{
    switch (static_cast<GantryHomingResult>(result)) {
    case GantryHomingResult::Completed:
        // The group buttons were disabled during the run, so the current group is still the homed
        // one and takes the new null offset.
        m_logic.Current().pair.nullOffset = m_homedNullOffset.load();
        SetControlsEnabled(true);
        m_homeButton->setText(Text(MotorText::kGantryHomeCaption));
        ShowFields();
        return;
    case GantryHomingResult::TimedOut:
        // The controls stay disabled until the next run, so that nothing
        // moves the pair before its homing is known to be finished.
        m_context.Prompter().Show(Text(MotorText::kWarningCaption), Text(MotorText::kHomingTimeout),
                                  PromptIcon::Warning);
        return;
    case GantryHomingResult::NotSupported:
        SetControlsEnabled(true);
        m_homeButton->setText(Text(MotorText::kGantryHomeCaption));
        m_context.Prompter().Show(Text(MotorText::kWarningCaption), Text(MotorText::kGantryNotSupported),
                                  PromptIcon::Warning);
        return;
    // ToggleHoming already restored the controls and caption when the stop was asked.
    case GantryHomingResult::Stopped:
        return;
    }
}
