/*
 * Implements the panel's logic. A fixed table of sixteen rows turns each row and axis into a
 * controller variable name. The field values, the status line and the job count live on the
 * interface thread, while every controller exchange runs as a job on m_jobs's worker. Post counts
 * each job and appends a JobEnded call behind it. Each job returns its outcome through OnUi, where
 * TellResult sets the status and emits stateChanged. A test run writes the fields, calls the
 * program and polls between other waiting jobs until the program stops or the atomic m_running is
 * cleared.
 */
#include "plot/panel/PlotParamPanelLogic.h"

#include "app/base/DecimalText.h"
#include "app/core/AppContext.h"
#include "app/core/AppTexts.h"
#include "app/core/Prompter.h"
#include "link/ControllerLink.h"
#include "plot/panel/PlotPanelLog.h"
#include "plot/panel/PlotPanelTexts.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QStringList>
#include <chrono>

namespace {

using namespace PlotPanelText;

// Between two polls the worker runs what the window asked meanwhile.
constexpr std::chrono::milliseconds kPollPause{5};
// The worker pauses this long after sending the kill commands. When the stop runs inside a test
// run's RunPending, this delays that run's last poll by the same amount.
constexpr std::chrono::milliseconds kAfterStop{50};
// StartTest accepts program numbers from 0 to this value; any other text is refused before
// anything is queued.
constexpr int kMaxProgramNumber = 32767;

// The row order here is the order of the fields. The first ten rows have linkage false and are
// numbered by the axis; the last six are numbered by kCoordSystem. For example, row 7 on axis 8
// gives "I" + "8" + "67" = "I867".
constexpr std::array<CPlotParamPanelLogic::Parameter, CPlotParamPanelLogic::kParameterCount> kParameters{{
    {1173, QT_TRANSLATE_NOOP("CPlotParamPanel", "Proportional factor:"), "I", "30", false},
    {1175, QT_TRANSLATE_NOOP("CPlotParamPanel", "Differential factor:"), "I", "31", false},
    {1174, QT_TRANSLATE_NOOP("CPlotParamPanel", "Velocity feedforward:"), "I", "32", false},
    {1176, QT_TRANSLATE_NOOP("CPlotParamPanel", "Integrating factor:"), "I", "33", false},
    {1177, QT_TRANSLATE_NOOP("CPlotParamPanel", "Integral pattern:"), "I", "34", false},
    {1178, QT_TRANSLATE_NOOP("CPlotParamPanel", "Acceleration feedforward:"), "I", "35", false},
    {1179, QT_TRANSLATE_NOOP("CPlotParamPanel", "Max integral:"), "I", "63", false},
    {1180, QT_TRANSLATE_NOOP("CPlotParamPanel", "Max follow error:"), "I", "67", false},
    {1181, QT_TRANSLATE_NOOP("CPlotParamPanel", "Friction feedforward:"), "I", "68", false},
    {1182, QT_TRANSLATE_NOOP("CPlotParamPanel", "Max ADC restriction:"), "I", "69", false},
    {1187, QT_TRANSLATE_NOOP("CPlotParamPanel", "Target speed:"), "I5", "84", true},
    {1183, QT_TRANSLATE_NOOP("CPlotParamPanel", "Max microseg len:"), "I5", "85", true},
    {1185, QT_TRANSLATE_NOOP("CPlotParamPanel", "Trans acceleration:"), "I5", "86", true},
    {1385, QT_TRANSLATE_NOOP("CPlotParamPanel", "Max acceleration:"), "I5", "87", true},
    {1386, QT_TRANSLATE_NOOP("CPlotParamPanel", "Max direction Angle:"), "I5", "88", true},
    {1387, QT_TRANSLATE_NOOP("CPlotParamPanel", "MaxInterpPosErr:"), "I5", "89", true},
}};

bool IsRefusal(const std::string& reply)
{
    // rfind with position 0 can only match at the start, so this is a prefix test for either text.
    return reply.rfind("Unrecognized command:", 0) == 0 || reply.rfind("[ERR]", 0) == 0;
}

} // namespace

const std::array<CPlotParamPanelLogic::Parameter, CPlotParamPanelLogic::kParameterCount>&
CPlotParamPanelLogic::Parameters()
{
    return kParameters;
}

QString CPlotParamPanelLogic::ParameterLabel(int row)
{
    // The context "CPlotParamPanel" matches the one in QT_TRANSLATE_NOOP, so the marked labels are
    // found in the translation. at() throws on a row outside 0..15.
    return QCoreApplication::translate("CPlotParamPanel",
                                       kParameters.at(static_cast<std::size_t>(row)).label);
}

std::string CPlotParamPanelLogic::VariableName(int row, int axis)
{
    const Parameter& parameter = kParameters.at(static_cast<std::size_t>(row));
    // Linkage rows ignore axis, so rows 10..15 name the same variables on every axis.
    return parameter.prefix + FormatDecimal(parameter.linkage ? kCoordSystem : axis) + parameter.suffix;
}

std::string CPlotParamPanelLogic::Assignment(int row, int axis, double value)
{
    // With row 7, axis 8 and value 32000, this gives "I867=32000.000000".
    return VariableName(row, axis) + "=" + FormatFixed(value, 6);
}

CPlotParamPanelLogic::CPlotParamPanelLogic(CAppContext& context, QObject* parent)
    : QObject(parent), m_context(context)
{
}

CPlotParamPanelLogic::~CPlotParamPanelLogic()
{
    // Stopping in the body ends the worker before any member is destroyed, because queued jobs use
    // this object.
    m_jobs.Stop();
}

// ---- The fields

QString CPlotParamPanelLogic::FieldText(int row) const
{
    // 'g' with 15 significant digits shows 2000 as "2000" and 0.1 as "0.1", rather than the long
    // round-off digits of a double.
    return QString::number(m_values.at(static_cast<std::size_t>(row)), 'g', 15);
}

bool CPlotParamPanelLogic::TakeFields(const std::array<QString, kParameterCount>& texts)
{
    // Parsing into a local means a bad text at any row leaves m_values and m_known as they were.
    // Every row becomes known only after all sixteen parse.
    Values taken{};
    for (int row = 0; row < kParameterCount; ++row) {
        const std::optional<double> value = ParseDecimalReal(texts[row].toStdString());
        if (!value) {
            const QString text = Text(kNotANumber).arg(RowLabel(row, m_axis), texts[row]);
            TellResult(text, true);
            m_context.Prompter().Show(AppTexts().Text(kAppTitle), text, PromptIcon::Warning);
            return false;
        }
        taken[row] = *value;
    }
    m_values = taken;
    m_known.fill(true);
    return true;
}

QString CPlotParamPanelLogic::RowLabel(int row, int axis)
{
    QString label = ParameterLabel(row);
    // Dropping the trailing colon turns "Proportional factor:" into "Proportional factor (I330)"
    // for axis 3.
    if (label.endsWith(QLatin1Char(':')) || label.endsWith(QChar(0xFF1A)))
        label.chop(1);
    return QStringLiteral("%1 (%2)").arg(label, QString::fromStdString(VariableName(row, axis)));
}

void CPlotParamPanelLogic::SetAxis(int axis)
{
    // For example, 0 becomes 1 and 9 becomes 8. If the clamped value equals the current axis,
    // nothing is read.
    const int clamped = std::clamp(axis, kMinAxis, kMaxAxis);
    if (clamped == m_axis)
        return;
    m_axis = clamped;
    ReadAll();
}

void CPlotParamPanelLogic::Copy()
{
    // Only the ten PID rows are copied, the ones numbered by the axis. The six linkage rows name
    // the same variables on every axis.
    std::copy_n(m_values.begin(), kPidCount, m_copyStore.begin());
    TellResult(Text(kCopied), false);
}

void CPlotParamPanelLogic::Paste()
{
    // Paste changes only the fields; nothing reaches the controller until Apply or Save.
    std::copy_n(m_copyStore.begin(), kPidCount, m_values.begin());
    std::fill_n(m_known.begin(), kPidCount, true);
    emit fieldsChanged();
    TellResult(Text(kPasted), false);
}

// ---- Reading and writing the parameters

void CPlotParamPanelLogic::ReadAll(Warning warning)
{
    // The axis is captured when the job is posted, so the reply and its status line name the axis
    // that was actually read.
    const int axis = m_axis;
    Post([this, axis, warning] {
        // Only the rows read are used: the fields belong to the interface thread.
        Values values{};
        const int failed = ReadRows(axis, values);
        OnUi([this, axis, values, failed, warning] {
            // Reading stops at the first failure; what was read before it shows.
            for (int row = 0; row < (failed < 0 ? kParameterCount : failed); ++row) {
                m_values[row] = values[row];
                m_known[row] = true;
            }
            emit fieldsChanged();
            if (failed < 0) {
                TellResult(Text(kRead).arg(axis), false);
                return;
            }
            TellResult(Text(kReadStopped).arg(RowLabel(failed, axis)), true);
            if (warning == Warning::Shown)
                Warn(kReadFailed);
        });
    });
}

void CPlotParamPanelLogic::Apply()
{
    const int axis = m_axis;
    // The job writes a copy of the values as they were when asked, not the fields at the time the
    // job runs.
    const Values values = m_values;
    Post([this, axis, values] {
        const int failed = WriteRows(axis, values);
        OnUi([this, axis, failed] {
            if (failed < 0) {
                TellResult(Text(kWritten).arg(axis), false);
                return;
            }
            TellResult(Text(kWriteStopped).arg(RowLabel(failed, axis)), true);
            Warn(kWriteFailed);
        });
    });
}

void CPlotParamPanelLogic::Save()
{
    const int axis = m_axis;
    const Values values = m_values;
    Post([this, axis, values] {
        const int failed = WriteRows(axis, values);
        // The && skips "save" unless every row was written.
        const bool saved = failed < 0 && Send("save");
        OnUi([this, axis, failed, saved] {
            // Only one outcome is told: a write failure first, then a failed save, otherwise
            // success.
            if (failed >= 0) {
                TellResult(Text(kWriteStopped).arg(RowLabel(failed, axis)), true);
                Warn(kWriteFailed);
            } else if (!saved) {
                TellResult(Text(kSaveNotStored).arg(axis), true);
                Warn(kSaveFailed);
            } else {
                TellResult(Text(kSaved).arg(axis), false);
            }
        });
    });
}

int CPlotParamPanelLogic::ReadRows(int axis, Values& values)
{
    for (int row = 0; row < kParameterCount; ++row) {
        std::string reply;
        // A failed query returns that row's index. Rows before it are already filled in values.
        if (!m_context.Link().Query(VariableName(row, axis), reply, kReplySize))
            return row;
        values[row] = ReadDecimalDouble(reply);
    }
    return -1;
}

int CPlotParamPanelLogic::WriteRows(int axis, const Values& values)
{
    // Writing stops at the first refused assignment; rows written before it stay written on the
    // controller.
    for (int row = 0; row < kParameterCount; ++row)
        if (!Send(Assignment(row, axis, values[row])))
            return row;
    return -1;
}

std::string CPlotParamPanelLogic::Ask(const std::string& command)
{
    std::string reply;
    // Query's success is dropped here, so callers judge only by the reply text.
    m_context.Link().Query(command, reply, kReplySize);
    return reply;
}

bool CPlotParamPanelLogic::Send(const std::string& command)
{
    std::string reply;
    // The reply is discarded; only the link's success counts.
    return m_context.Link().Query(command, reply, kReplySize);
}

// ---- The test run

void CPlotParamPanelLogic::StartTest()
{
    const std::optional<int> program = ParseDecimalInt(m_programNumber.toStdString());
    // Both unparsable text and numbers outside 0..32767 land here, and the test button stays
    // enabled.
    if (!program || *program < 0 || *program > kMaxProgramNumber) {
        TellResult(Text(kBadProgramNumber).arg(m_programNumber), true);
        return;
    }
    const int axis = m_axis;
    const Values values = m_values;
    const QString programText = m_programNumber.trimmed();
    // The button is disabled before posting and re-enabled if Post refuses, either offline or
    // because the worker could not start.
    m_testEnabled = false;
    m_stoppedDuringRun = false;
    emit stateChanged();
    if (!Post([this, axis, values, programText] { RunTest(axis, values, programText); })) {
        m_testEnabled = true;
        emit stateChanged();
    }
}

void CPlotParamPanelLogic::RunTest(int axis, Values values, QString program)
{
    // The scales are read before the writes. If the reply cannot be read, scales of 1 are used, so
    // points stay in raw counts.
    const std::string scaleReply = Ask("CSD1");
    const std::optional<PathScales> read = ReadPathScales(scaleReply);
    // Without a scale the path still shows its shape, in counts.
    const PathScales scales = read.value_or(PathScales{});
    const int failed = WriteRows(axis, values);
    // On a write failure the program is never called and m_running stays false, so no polling or
    // EndTest follows.
    if (failed >= 0) {
        OnUi([this, failed, axis] {
            m_testEnabled = true;
            TellResult(Text(kTestNotStarted) + QLatin1Char(' ') +
                           Text(kWriteStopped).arg(RowLabel(failed, axis)),
                       true);
            Warn(kWriteFailed);
        });
        return;
    }
    // m_running is set on the worker before the call. It is cleared when PollOnce reads "pr" as 0,
    // or by the emergency stop.
    m_running = true;
    // For example, program "100" gives the command "b100".
    const std::string call = "b" + program.toStdString();
    const std::string callReply = Ask(call);
    OnUi([this, scales, read = read.has_value(), scaleReply, program, call, callReply] {
        m_scales = scales;
        m_path.clear();
        m_pathFullTold = false;
        emit testRunStarted();
        // A refusal takes precedence over a missing scale. In both cases polling still starts.
        if (IsRefusal(callReply))
            TellResult(
                Text(kProgramRefused).arg(QString::fromStdString(call), QString::fromStdString(callReply)),
                true);
        else if (!read)
            TellResult(Text(kNoPathScale).arg(QString::fromStdString(scaleReply)), true);
        else
            TellResult(Text(kTestStarted).arg(program), false);
    });
    // The do-while guarantees at least one poll. RunPending lets jobs queued meanwhile, such as
    // the stop, run between polls. A failed Pause returns without EndTest.
    do {
        m_jobs.RunPending();
        if (!m_jobs.Pause(kPollPause))
            return; // the window closes
        PollOnce(scales);
    } while (m_running);
    // EndTest is queued after every AddRow this loop posted, so it sees the complete path.
    OnUi([this, program] { EndTest(program); });
}

void CPlotParamPanelLogic::PollOnce(const PathScales& scales)
{
    // Each poll sends three queries in order; any nonzero reply to "pr" counts as running.
    const bool programRuns = ReadDecimalInt(Ask("pr")) != 0;
    const std::optional<PathPoint> point = ReadPathPoint(Ask("csp1"));
    const std::array<int, 2> laser = ReadLaserDigits(Ask("laser"));
    if (point) {
        // The divisors are never 0, because of ReadPathScales' check and the default of 1. For
        // example, X:5000 with an X scale of 1000 gives 5.
        const PathRow row{point->x / scales.x, point->y / scales.y, point->z / scales.z, laser[0], laser[1]};
        OnUi([this, row] { AddRow(row); });
    }
    // The point of the final poll is still added before the loop ends.
    if (!programRuns)
        m_running = false;
}

void CPlotParamPanelLogic::AddRow(const PathRow& row)
{
    // Beyond kMaxPathRows, rows are dropped and the overflow is told once per run; the start of
    // each run resets m_pathFullTold.
    if (m_path.size() >= kMaxPathRows) {
        if (!m_pathFullTold)
            TellResult(Text(kPathHistoryFull).arg(kMaxPathRows), true);
        m_pathFullTold = true;
        return;
    }
    m_path.push_back(row);
    emit pathRowAdded(row);
}

void CPlotParamPanelLogic::EndTest(const QString& program)
{
    m_testEnabled = true;
    // For example, program "100" with 250 rows gathered fills both arguments.
    const QString ended = Text(kTestEnded).arg(program).arg(m_path.size());
    // A warning of the run (a refused program, no path scale) stays readable,
    // and so does an emergency stop.
    if (m_statusFailure)
        emit stateChanged();
    else if (m_stoppedDuringRun)
        TellResult(Text(kStopped) + QLatin1Char(' ') + ended, false);
    else
        TellResult(ended, false);
    qCInfo(lcPlotPanel) << "test run of program" << program << "ended with" << m_path.size() << "points";
    emit testRunEnded();
}

void CPlotParamPanelLogic::EmergencyStop()
{
    // This is true only when the button is disabled, meaning a test run is queued or running.
    m_stoppedDuringRun = !m_testEnabled;
    // The urgent post goes ahead of the waiting jobs. If it fails, m_running is cleared directly,
    // so a running loop ends at its next check without any kill commands.
    if (!Post([this] { RunEmergencyStop(); }, true))
        m_running = false;
}

void CPlotParamPanelLogic::RunEmergencyStop()
{
    QStringList failed;
    // Each motor from 1 to 8 gets "#<n>K" even after an earlier one fails, and the failed numbers
    // are listed.
    for (int motor = 1; motor <= kStoppedMotors; ++motor)
        if (!Send("#" + FormatDecimal(motor) + "K"))
            failed << QString::number(motor);
    // Cleared after the kills: the loop polls once more and then hands over
    // to the plot, never before the motors were told to stop.
    m_running = false;
    m_jobs.Pause(kAfterStop);
    OnUi([this, failed] {
        if (failed.isEmpty())
            TellResult(Text(kStopped), false);
        else
            TellResult(Text(kStopIncomplete).arg(failed.join(QStringLiteral(", "))), true);
    });
}

void CPlotParamPanelLogic::Activate()
{
    // The test button is re-enabled at once, before the commands are sent.
    m_testEnabled = true;
    emit stateChanged();
    Post([this] {
        std::string failedCommand;
        // After the first failure the remaining commands are skipped, and that failed command is
        // named.
        for (const char* command : {"close buffer", "a"})
            if (failedCommand.empty() && !Send(command))
                failedCommand = command;
        OnUi([this, failedCommand] {
            if (failedCommand.empty())
                TellResult(Text(kActivated), false);
            else
                TellResult(Text(kActivateFailed).arg(QString::fromStdString(failedCommand)), true);
        });
    });
}

void CPlotParamPanelLogic::SetZero()
{
    Post([this] {
        std::string failedCommand;
        // This uses the same stop-at-first-failure pattern as Activate.
        for (const char* command : {"#1hmz", "#2hmz"})
            if (failedCommand.empty() && !Send(command))
                failedCommand = command;
        OnUi([this, failedCommand] {
            if (failedCommand.empty())
                TellResult(Text(kZeroSet), false);
            else
                TellResult(Text(kZeroFailed).arg(QString::fromStdString(failedCommand)), true);
        });
    });
}

void CPlotParamPanelLogic::SetRunningTime(int milliseconds)
{
    // Each plot sets this after it is drawn; stateChanged lets the panel show it.
    m_runningTime = milliseconds;
    emit stateChanged();
}

// ---- Jobs and results

bool CPlotParamPanelLogic::Post(CLinkJobQueue::Job job, bool urgent)
{
    // Offline every query "succeeds" with an empty reply: the fields would
    // read 0 and a test run would end at once, none of it from the card.
    if (m_context.Link().IsOffline()) {
        // Nothing is queued or counted when offline.
        TellResult(Text(kOffline), true);
        return false;
    }
    // The job is counted before queuing, so IsIdle turns false at once. JobEnded undoes the count
    // after the job runs, or the decrement below does if queuing fails.
    ++m_pendingJobs;
    auto counted = [this, job = std::move(job)] {
        job();
        // This is posted after the job's own OnUi calls, so the outcome is told before the count
        // drops.
        OnUi([this] { JobEnded(); });
    };
    const bool queued = urgent ? m_jobs.PostUrgent(counted) : m_jobs.Post(counted);
    if (!queued) {
        --m_pendingJobs;
        TellResult(Text(kWorkerFailed).arg(QString::fromStdString(m_jobs.FailureText())), true);
        return false;
    }
    // This stays on the status line until the job's outcome replaces it.
    TellResult(Text(kWaiting), false);
    return true;
}

void CPlotParamPanelLogic::OnUi(std::function<void()> task)
{
    // The queued call runs the task on the thread that owns this object, so worker results touch
    // UI state only there.
    QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

void CPlotParamPanelLogic::JobEnded()
{
    --m_pendingJobs;
    emit stateChanged();
}

void CPlotParamPanelLogic::TellResult(const QString& text, bool failed)
{
    m_status = text;
    // The latest call wins. Failures are also logged as warnings.
    m_statusFailure = failed;
    if (failed)
        qCWarning(lcPlotPanel).noquote() << text;
    emit stateChanged();
}

void CPlotParamPanelLogic::Warn(int textId)
{
    m_context.Prompter().Show(AppTexts().Text(kAppTitle), Text(textId), PromptIcon::Warning);
}

QString CPlotParamPanelLogic::Text(int id) const
{
    return PlotPanelTexts().Text(id);
}
