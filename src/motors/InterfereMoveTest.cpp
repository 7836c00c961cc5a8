/*
 * Widget for the platform interference motion test. It reads the test settings from its fields and
 * runs RunInterferenceTest for one motor on a worker thread. It also offers homing, a move to zero
 * and the interferometer data dialog for that motor. ReadFields must succeed before any action
 * that uses the settings. StartTest copies m_settings into m_running, which Run reads, and Run
 * re-enables Start on the interface thread when the test ends.
 */
#include "motors/InterfereMoveTest.h"

#include "app/base/DecimalText.h"
#include "app/core/AppContext.h"
#include "app/core/Prompter.h"
#include "app/ui/HomingDone.h"
#include "compensation/APIDataDlg.h"
#include "link/ControllerLink.h"
#include "motors/MotorTexts.h"
#include "motors/ReturnHomeButton.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>

CInterfereMoveTest::CInterfereMoveTest(CAppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("CInterfereMoveTest"));
    setWindowTitle(tr("Platform interference motion test"));
    // The homing button shows the end-of-homing message through ShowHomingDone and passes giveUp
    // on, so a stopped homing need not wait for the user.
    m_homing = new CReturnHomeButton(
        context.Link(), [&context](const std::function<bool()>& giveUp) { ShowHomingDone(context, giveUp); },
        this);
    BuildControls();
    // The worker's callback is this widget, so its Run below is what the worker executes.
    m_worker.SetCallback(this);
}

CInterfereMoveTest::~CInterfereMoveTest()
{
    // The test worker is stopped and waited for before the homing button is stopped, while the
    // members both use still exist.
    m_worker.StopAndWait();
    m_homing->Stop();
}

QLineEdit* CInterfereMoveTest::AddField(const QString& label, const QString& value, int row, int column)
{
    // Relies on BuildControls having installed the grid as this widget's layout. The label goes in
    // the given column and the edit in the next one.
    auto* grid = static_cast<QGridLayout*>(layout());
    auto* edit = new QLineEdit(value, this);
    grid->addWidget(new QLabel(label, this), row, column);
    grid->addWidget(edit, row, column + 1);
    return edit;
}

void CInterfereMoveTest::BuildControls()
{
    auto* grid = new QGridLayout(this);
    auto* motorRow = new QHBoxLayout;
    m_motor = new QLabel(this);
    m_motor->setMinimumWidth(30);
    auto* next = new QPushButton(QStringLiteral("+"), this);
    auto* previous = new QPushButton(QStringLiteral("-"), this);
    motorRow->addWidget(new QLabel(tr("Motor:"), this));
    motorRow->addWidget(m_motor);
    motorRow->addWidget(next);
    motorRow->addWidget(previous);
    motorRow->addStretch(1);
    // Row 0 holds the motor label and its + and - buttons across all four columns.
    grid->addLayout(motorRow, 0, 0, 1, 4);

    m_negativeSpeed = AddField(tr("To negative limit speed:"), QStringLiteral("100.0"), 1, 0);
    auto* side = new QGroupBox(this);
    auto* sideLayout = new QVBoxLayout(side);
    m_zeroNearNegative = new QRadioButton(tr("Zero is near the negative limit"), side);
    auto* nearPositive = new QRadioButton(tr("Zero is close to the positive limit"), side);
    m_zeroNearNegative->setChecked(true);
    sideLayout->addWidget(m_zeroNearNegative);
    sideLayout->addWidget(nearPositive);
    grid->addWidget(side, 2, 0, 1, 2);
    auto* both = new QGroupBox(tr("Enable bidirectional data"), this);
    auto* bothLayout = new QHBoxLayout(both);
    m_bidirectional = new QRadioButton(tr("Enable"), both);
    auto* single = new QRadioButton(tr("Disable"), both);
    m_bidirectional->setChecked(true);
    bothLayout->addWidget(m_bidirectional);
    bothLayout->addWidget(single);
    grid->addWidget(both, 2, 2, 1, 2);

    m_initial = AddField(tr("Initial position:"), QStringLiteral("0"), 3, 0);
    m_target = AddField(tr("Target position:"), QStringLiteral("200"), 3, 2);
    m_step = AddField(tr("Step length:"), QStringLiteral("20"), 4, 0);
    m_pause = AddField(tr("Single step delay:"), QStringLiteral("3500"), 4, 2);
    m_startSkip = AddField(tr("StartSkip"), QStringLiteral("0"), 5, 0);
    m_endSkip = AddField(tr("EndSkip:"), QStringLiteral("-2"), 5, 2);
    m_repetitions = AddField(tr("Repetitions:"), QStringLiteral("1"), 6, 0);

    m_start = new QPushButton(tr("Start"), this);
    auto* stop = new QPushButton(tr("Stop"), this);
    auto* home = new QPushButton(m_homing->Caption().Get(), this);
    auto* zero = new QPushButton(tr("Move Zero Position"), this);
    auto* data = new QPushButton(tr("Load interferometer data ..."), this);
    grid->addWidget(m_start, 7, 0);
    grid->addWidget(stop, 7, 1);
    grid->addWidget(home, 7, 2);
    grid->addWidget(zero, 7, 3);
    grid->addWidget(data, 8, 0, 1, 4);
    // The empty row 9 takes the spare height, so the controls stay at the top.
    grid->setRowStretch(9, 1);

    auto stepMotor = [this](int delta) {
        // Steps the motor with wraparound from 1 to the motor count, which is at least 1. With 4
        // motors, 4 + 1 gives 1 and 1 - 1 gives 4.
        const int count = std::max(1, m_context.MotorCount());
        int motor = m_settings.motor + delta;
        m_settings.motor = motor > count ? 1 : motor < 1 ? count : motor;
        ShowMotor();
    };
    connect(next, &QPushButton::clicked, this, [stepMotor] { stepMotor(1); });
    connect(previous, &QPushButton::clicked, this, [stepMotor] { stepMotor(-1); });
    connect(m_start, &QPushButton::clicked, this, &CInterfereMoveTest::StartTest);
    connect(stop, &QPushButton::clicked, this, &CInterfereMoveTest::StopTest);
    // The home button's text follows the caption the homing button sets.
    connect(&m_homing->Caption(), &CButtonCaption::changed, home, &QPushButton::setText);
    connect(home, &QPushButton::clicked, this, [this] {
        // The negative limit speed is not among the fields ReadFields checks; it is parsed here
        // with ReadDecimalDouble.
        if (!ReadFields())
            return;
        m_homing->SetMotor(m_settings.motor);
        m_homing->SetNegativeLimitSpeed(ReadDecimalDouble(m_negativeSpeed->text().toStdString()));
        m_homing->Press();
    });
    // Errors from the homing worker arrive as text and are shown as an error prompt.
    connect(m_homing, &CReturnHomeButton::workerFailed, this, [this](const QString& text) {
        m_context.Prompter().Show(MotorTexts().Text(MotorText::kErrorCaption), text, PromptIcon::Error);
    });
    connect(zero, &QPushButton::clicked, this, [this] {
        std::string reply;
        // Sends #<motor>J=0 for the shown motor and ignores the reply.
        m_context.Link().Query("#" + std::to_string(m_settings.motor) + "J=0", reply, 255);
    });
    connect(data, &QPushButton::clicked, this, &CInterfereMoveTest::OpenInterferometerData);
    ShowMotor();
}

void CInterfereMoveTest::ShowMotor()
{
    m_motor->setText(QString::number(m_settings.motor));
}

bool CInterfereMoveTest::ReadFields()
{
    struct RealField
    {
        QLineEdit* edit;
        double* value;
    };
    // Fields are checked in this order. The first one that fails shows a warning, gets focus and
    // stops the read, but the fields before it are already stored in m_settings.
    const RealField reals[] = {{m_initial, &m_settings.initial},
                               {m_target, &m_settings.target},
                               {m_step, &m_settings.step},
                               {m_endSkip, &m_settings.endSkip},
                               {m_startSkip, &m_settings.startSkip}};
    for (const RealField& field : reals) {
        const auto value = ParseDecimalReal(field.edit->text().toStdString());
        if (!value) {
            m_context.Prompter().Show(MotorTexts().Text(MotorText::kWarningCaption),
                                      tr("Please enter a number."), PromptIcon::Warning);
            field.edit->setFocus();
            return false;
        }
        *field.value = *value;
    }
    // The pause in ms and the repetitions must be whole numbers.
    for (auto [edit, value] :
         {std::pair{m_pause, &m_settings.pauseMs}, std::pair{m_repetitions, &m_settings.repetitions}}) {
        const auto parsed = ParseDecimalInt(edit->text().toStdString());
        if (!parsed) {
            m_context.Prompter().Show(MotorTexts().Text(MotorText::kWarningCaption),
                                      tr("Please enter a whole number."), PromptIcon::Warning);
            edit->setFocus();
            return false;
        }
        *value = *parsed;
    }
    return true;
}

void CInterfereMoveTest::StartTest()
{
    // A press while the test still runs does nothing, even after StopTest has re-enabled Start.
    if (!ReadFields() || m_worker.IsRunning())
        return;
    // The worker reads this copy, so editing or re-reading fields during a test does not change
    // the running settings.
    m_running = m_settings;
    // Start stays enabled if the worker could not start.
    if (m_worker.Start())
        m_start->setEnabled(false);
}

void CInterfereMoveTest::StopTest()
{
    if (!m_worker.IsRunning())
        return;
    // Only asks for a stop and does not wait. Start is enabled at once and the shown motor gets
    // J/.
    m_worker.RequestStop();
    m_start->setEnabled(true);
    m_context.Link().Execute("#" + std::to_string(m_settings.motor) + "J/");
}

uint32_t CInterfereMoveTest::Run(CWorkerThread& thread)
{
    // The pacer waits through the worker's SleepFor and reads the steady clock in ms, so a stop
    // request cuts the test's pauses short.
    const GantryPacer pacer{[&thread](int ms) { return thread.SleepFor(std::chrono::milliseconds(ms)); },
                            [] {
                                return std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now().time_since_epoch())
                                    .count();
                            }};
    const InterferenceResult result = RunInterferenceTest(m_context.Link(), m_running, pacer);
    // Widgets may only be touched on the interface thread, so re-enabling Start is queued there.
    QMetaObject::invokeMethod(
        this, [this] { m_start->setEnabled(true); }, Qt::QueuedConnection);
    // Returns 1 for a completed test and 0 for any other result.
    return result == InterferenceResult::Completed ? 1 : 0;
}

void CInterfereMoveTest::OpenInterferometerData()
{
    if (!ReadFields())
        return;
    // The dialog is modal through exec. Its callback reads the motor, side and bidirectional
    // choice when called, with side +1 when zero is near the negative limit and -1 otherwise.
    CAPIDataDlg dialog(
        m_context,
        [this] {
            return CompensationTarget{m_settings.motor, m_zeroNearNegative->isChecked() ? 1 : -1,
                                      m_bidirectional->isChecked()};
        },
        this);
    dialog.exec();
}
