/*
 * Builds the Move Test window: four rows of motor, start and end fields with Read and Move
 * buttons, repetition and interval fields, a log and a start/stop button. ReadFields parses the
 * fields into m_settings before any action. Starting copies them into m_running, which the worker
 * thread's Run hands to RunMoveTest. Progress from the worker returns through Post, which queues
 * each widget update onto the window's thread, and TestEnded resets the button and logs the
 * outcome.
 */
#include "motors/MoveTestDlg.h"

#include "app/base/DecimalText.h"
#include "app/core/AppContext.h"
#include "app/core/Prompter.h"
#include "app/core/PumpMessages.h"
#include "link/ControllerLink.h"
#include "link/ControllerQueries.h"
#include "motors/MotorTexts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <random>

namespace {

QString Text(int id)
{
    return MotorTexts().Text(id);
}

} // namespace

CMoveTestDlg::CMoveTestDlg(CAppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("CMoveTestDlg"));
    setWindowTitle(tr("Move Test"));
    BuildControls();
    // From here the worker runs Run on this object, so the dialog must outlive any running thread.
    m_worker.SetCallback(this);
}

CMoveTestDlg::~CMoveTestDlg()
{
    // Stops and waits before the members Run uses go away; m_worker is declared last, so it is
    // also destroyed first.
    m_worker.StopAndWait();
}

void CMoveTestDlg::BuildControls()
{
    // Creating the grid on this widget installs it as the layout, which AddRow fetches through
    // layout().
    auto* grid = new QGridLayout(this);
    for (int row = 0; row < 4; ++row)
        AddRow(row);
    // These defaults equal those of MoveTestSettings (10 repetitions, 500 ms), but they are
    // written out here and not taken from it.
    m_repetitions = new QLineEdit(QStringLiteral("10"), this);
    m_interval = new QLineEdit(QStringLiteral("500"), this);
    m_random = new QCheckBox(tr("Random"), this);
    m_repetitions->setMinimumWidth(60);
    // Placeholders until the worker reports the current repetition and pause.
    m_repetitionShown = new QLabel(QStringLiteral("<Times>"), this);
    m_pauseShown = new QLabel(QStringLiteral("<Space>"), this);
    grid->addWidget(new QLabel(tr("Repetitions:"), this), 4, 0);
    grid->addWidget(m_repetitions, 4, 1);
    grid->addWidget(m_repetitionShown, 4, 2);
    grid->addWidget(new QLabel(tr("Interval (ms):"), this), 4, 3);
    grid->addWidget(m_interval, 4, 4);
    grid->addWidget(m_pauseShown, 4, 5);
    grid->addWidget(m_random, 4, 6);
    m_log = new QPlainTextEdit(this);
    m_log->setReadOnly(true);
    m_log->setMinimumHeight(90);
    grid->addWidget(m_log, 5, 0, 1, 9);
    // ToggleTest compares the caption with this text to choose between starting and stopping, so
    // the caption must be exactly this text while idle.
    m_toggle = new QPushButton(Text(MotorText::kStartTesting), this);
    auto* exit = new QPushButton(tr("Exit"), this);
    grid->addWidget(m_toggle, 6, 6, 1, 2);
    grid->addWidget(exit, 6, 8);
    connect(m_toggle, &QPushButton::clicked, this, &CMoveTestDlg::ToggleTest);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

void CMoveTestDlg::AddRow(int row)
{
    auto* grid = static_cast<QGridLayout*>(layout());
    // Fields start from the default settings. For example, row 0 shows motor 1, start 0 and end
    // 1000 with both boxes checked, while rows 2 and 3 come up unchecked.
    const MoveTestRow& values = m_settings.rows[static_cast<std::size_t>(row)];
    RowControls& controls = m_rows[static_cast<std::size_t>(row)];
    controls.motor = new QLineEdit(QString::number(values.motor), this);
    controls.motor->setMinimumWidth(40);
    controls.startEnabled = new QCheckBox(tr("Start point:"), this);
    controls.startEnabled->setChecked(values.startEnabled);
    controls.start = new QLineEdit(QString::number(values.start), this);
    controls.endEnabled = new QCheckBox(tr("End point:"), this);
    controls.endEnabled->setChecked(values.endEnabled);
    controls.end = new QLineEdit(QString::number(values.end), this);
    controls.start->setMinimumWidth(80);
    controls.end->setMinimumWidth(80);
    auto* readStart = new QPushButton(tr("Read"), this);
    auto* moveStart = new QPushButton(tr("Move"), this);
    auto* readEnd = new QPushButton(tr("Read"), this);
    auto* moveEnd = new QPushButton(tr("Move"), this);
    grid->addWidget(new QLabel(tr("Motor number:"), this), row, 0);
    grid->addWidget(controls.motor, row, 1);
    grid->addWidget(controls.startEnabled, row, 2);
    grid->addWidget(controls.start, row, 3);
    grid->addWidget(readStart, row, 4);
    grid->addWidget(moveStart, row, 5);
    grid->addWidget(controls.endEnabled, row, 6);
    grid->addWidget(controls.end, row, 7);
    auto* endButtons = new QHBoxLayout;
    endButtons->addWidget(readEnd);
    endButtons->addWidget(moveEnd);
    grid->addLayout(endButtons, row, 8);
    // Each button captures its row index. The handler re-reads every field before it acts.
    connect(readStart, &QPushButton::clicked, this, [this, row] { ReadPoint(row, true); });
    connect(moveStart, &QPushButton::clicked, this, [this, row] { MovePoint(row, true); });
    connect(readEnd, &QPushButton::clicked, this, [this, row] { ReadPoint(row, false); });
    connect(moveEnd, &QPushButton::clicked, this, [this, row] { MovePoint(row, false); });
}

bool CMoveTestDlg::ReadFields()
{
    // Parses one field as a whole decimal number. On failure it warns, focuses that field and
    // makes the whole read fail.
    auto whole = [this](QLineEdit* edit, int32_t& value) {
        const auto parsed = ParseDecimalInt(edit->text().toStdString());
        if (!parsed) {
            m_context.Prompter().Show(Text(MotorText::kWarningCaption), tr("Please enter a whole number."),
                                      PromptIcon::Warning);
            edit->setFocus();
            return false;
        }
        value = *parsed;
        return true;
    };
    // Rows are stored as they parse, so a failure part way through leaves earlier rows updated and
    // later ones as they were.
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        MoveTestRow& values = m_settings.rows[row];
        const RowControls& controls = m_rows[row];
        if (!whole(controls.motor, values.motor) || !whole(controls.start, values.start) ||
            !whole(controls.end, values.end))
            return false;
        values.startEnabled = controls.startEnabled->isChecked();
        values.endEnabled = controls.endEnabled->isChecked();
    }
    m_settings.random = m_random->isChecked();
    // && stops at the first bad field, so at most one warning is shown.
    return whole(m_repetitions, m_settings.repetitions) && whole(m_interval, m_settings.intervalMs);
}

void CMoveTestDlg::ReadPoint(int row, bool start)
{
    // An invalid field in any row aborts the readout, not only one in this row.
    if (!ReadFields())
        return;
    const auto& values = m_settings.rows[static_cast<std::size_t>(row)];
    std::string reply;
    // Sends "#<motor>P" and writes the raw reply into the start or end field. Because the reply is
    // not parsed, a non-numeric answer shows as it is and makes the next ReadFields fail.
    if (!m_context.Link().Query("#" + std::to_string(values.motor) + "P", reply, 255))
        return; // a readout shows only what the controller said
    const RowControls& controls = m_rows[static_cast<std::size_t>(row)];
    (start ? controls.start : controls.end)->setText(QString::fromStdString(reply));
}

void CMoveTestDlg::MovePoint(int row, bool start)
{
    if (!ReadFields())
        return;
    const auto& values = m_settings.rows[static_cast<std::size_t>(row)];
    // Sends "#<motor>J=<point>" and waits neither for a reply nor for arrival. For example, motor
    // 2 to end point 1000 sends "#2J=1000".
    m_context.Link().Execute("#" + std::to_string(values.motor) +
                             "J=" + std::to_string(start ? values.start : values.end));
}

void CMoveTestDlg::ToggleTest()
{
    // The log is reset on every click, whether it starts or stops a test.
    m_log->setPlainText(Text(MotorText::kTestStarting));
    if (m_toggle->text() == Text(MotorText::kStartTesting)) {
        if (!ReadFields())
            return;
        // The worker reads this copy, so editing the fields during a run does not change the
        // running test.
        m_running = m_settings;
        // If starting fails, the caption stays at the start text, so the next click tries to start
        // again.
        if (m_worker.Start()) {
            m_toggle->setText(Text(MotorText::kStopTesting));
        } else {
            m_context.Prompter().Show(Text(MotorText::kWarningCaption), Text(MotorText::kStartupFailed),
                                      PromptIcon::Warning);
        }
        return;
    }
    // The worker's own window updates (and a timeout box) need this thread,
    // so the wait keeps dispatching them.
    m_worker.RequestStop();
    // Polls every 50 ms for at most 15 s (300 rounds). Terminate follows whether or not the worker
    // has ended.
    for (int waited = 0; m_worker.IsRunning() && waited < 15000; waited += 50)
        PumpMessagesFor(50);
    m_worker.Terminate();
    m_toggle->setText(Text(MotorText::kStartTesting));
}

QString CMoveTestDlg::Log() const
{
    return m_log->toPlainText();
}

void CMoveTestDlg::Post(std::function<void()> update)
{
    // Queued, so the update runs later on the thread that owns the dialog and never directly on
    // the worker.
    QMetaObject::invokeMethod(this, std::move(update), Qt::QueuedConnection);
}

uint32_t CMoveTestDlg::Run(CWorkerThread& thread)
{
    // Pauses go through the worker thread's SleepFor, whose result tells whether the test goes on.
    // The clock reads steady time in milliseconds.
    const GantryPacer pacer{[&thread](int ms) { return thread.SleepFor(std::chrono::milliseconds(ms)); },
                            [] {
                                return std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now().time_since_epoch())
                                    .count();
                            }};
    // Seeded from the steady clock; each draw is generator() % 100, which gives 0 to 99.
    std::minstd_rand generator(
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    const MoveTestReport report{
        [this](int32_t k) { Post([this, k] { m_repetitionShown->setText(QString::number(k)); }); },
        [this](int32_t pause) { Post([this, pause] { m_pauseShown->setText(QString::number(pause)); }); },
        [this](int32_t motor, int32_t target, const std::string& velocity) {
            // For example, motor 3 missing target 1000 yields the text with %1 = 3, %2 = 1000 and
            // %3 = the "#3V" reply.
            const QString text = Text(MotorText::kInPositionTimeout)
                                     .arg(motor)
                                     .arg(target)
                                     .arg(QString::fromStdString(velocity));
            Post([this, text] { m_log->appendPlainText(text); });
            // The log line is queued through Post, but the prompt is shown directly from the
            // worker thread.
            m_context.Prompter().Show(Text(MotorText::kWarningCaption), text, PromptIcon::Warning);
        }};
    const MoveTestResult result = RunMoveTest(
        m_context.Link(), m_running, pacer, [&generator] { return static_cast<int>(generator() % 100); },
        report);
    // The result crosses the queued call as an int, and TestEnded casts it back.
    Post([this, result] { TestEnded(static_cast<int>(result)); });
    // The thread's exit code is 1 only for a completed run.
    return result == MoveTestResult::Completed ? 1 : 0;
}

void CMoveTestDlg::TestEnded(int result)
{
    m_toggle->setText(Text(MotorText::kStartTesting));
    // A timed-out run adds nothing here, because the timedOut report has already logged its
    // message.
    const auto outcome = static_cast<MoveTestResult>(result);
    if (outcome == MoveTestResult::Completed)
        m_log->appendPlainText(Text(MotorText::kTestComplete));
    else if (outcome == MoveTestResult::Stopped)
        m_log->appendPlainText(Text(MotorText::kTestExited));
}

void CMoveTestDlg::closeEvent(QCloseEvent* event)
{
    // Only asks the worker to stop. Closing does not wait for it; the waiting is left to the
    // destructor.
    if (m_worker.IsRunning())
        m_worker.RequestStop();
    QWidget::closeEvent(event);
}
