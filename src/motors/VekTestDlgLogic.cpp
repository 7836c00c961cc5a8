/*
 * Runs the VEK test of a program buffer. Start copies the settings into m_runSettings and starts
 * the worker. The worker's Run builds the command list, opens the buffer, sends "R", sends every
 * line per repetition, waits while QueryPR holds, reads the "pgm" interrupt count and closes the
 * buffer. It then queues Finish onto the logic's thread. The worker and that thread share atomic
 * counters and m_running. The timer's Refresh turns them into a VekTestView and emits viewChanged
 * only when the view changes.
 */
#include "motors/VekTestDlgLogic.h"

#include "app/core/AppContext.h"
#include "app/core/FileChooser.h"
#include "app/core/FileFilter.h"
#include "app/core/Prompter.h"
#include "link/ControllerLink.h"
#include "motors/VekTestDlgTexts.h"

#include <QFile>
#include <QMetaObject>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace {

// Open and close count as refused when the reply starts with this; SendLine counts an instruction
// error only on an exact match.
constexpr std::string_view kRefused = "[ERR]";
constexpr std::string_view kInterruptCount = "nIntCmdCnt:";

// Cut to 32 bits; unsigned subtraction still gives the right difference across a wrap, as long as
// the interval is under 2^32 ms (about 49.7 days).
std::uint32_t NowMs()
{
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

QString Average(std::uint32_t total, std::uint32_t repetitions)
{
    // Zero repetitions show 0.000 instead of dividing by zero; e.g. 1000 ms over 3 repetitions
    // gives "333.333".
    const double average = repetitions == 0 ? 0.0 : static_cast<double>(total) / repetitions;
    return QString::asprintf("%.3f", average);
}

} // namespace

CVekTestDlgLogic::CVekTestDlgLogic(CAppContext& context, QObject* parent)
    : QObject(parent), m_context(context), m_timer(kTimerParameter, kRefreshMs, this)
{
    m_worker.SetCallback(this);
    ResetCounters();
    // Builds the first view, so the dialog shows zeros and the Test caption from the start.
    Refresh();
}

CVekTestDlgLogic::~CVekTestDlgLogic()
{
    // The timer stops first. Clearing m_running ends the SendLine and WaitUntilExecuted loops, and
    // then the worker is waited for before the members it uses are destroyed.
    m_timer.Stop();
    m_running = false;
    m_worker.StopAndWait();
    // The box goes with the window: a monitor left paused would show stale
    // positions with nothing on screen to say why.
    m_context.SetBackgroundQueryStopped(false);
}

void CVekTestDlgLogic::ChooseFile()
{
    const QString path = m_context.FileChooser().OpenFile(
        QString(), QString(), QtFileFilter(VekTestTexts().Text(VekTestText::kFileFilter)));
    // An empty path is taken as a cancel and leaves the settings untouched.
    if (path.isEmpty()) {
        return;
    }
    m_settings.filePath = path;
    m_fileLineCount = CountFileLines(path);
    Refresh();
}

std::uint32_t CVekTestDlgLogic::CountFileLines(const QString& path)
{
    QFile file(path);
    // Starts at 1, so n newlines give n + 1; e.g. "a\nb\n" counts 3. A file that cannot be opened
    // counts 1.
    std::uint32_t lines = 1;
    if (!file.open(QIODevice::ReadOnly)) {
        return lines;
    }
    char buffer[65536];
    qint64 got = 0;
    while ((got = file.read(buffer, sizeof buffer)) > 0) {
        lines += static_cast<std::uint32_t>(std::count(buffer, buffer + got, '\n'));
    }
    return lines;
}

bool CVekTestDlgLogic::StopsBackgroundQuery() const
{
    return m_context.IsBackgroundQueryStopped();
}

void CVekTestDlgLogic::SetStopBackgroundQuery(bool stop)
{
    m_context.SetBackgroundQueryStopped(stop);
}

void CVekTestDlgLogic::StartOrStop()
{
    // While running, a press is a stop: only the flag is cleared, and Finish resets the rest when
    // the worker ends.
    if (m_running.load()) {
        m_running = false; // the worker notices it before its next line or check
        return;
    }
    Start();
}

void CVekTestDlgLogic::Start()
{
    // A press before the previous worker has ended is ignored, with no change to the view.
    if (m_worker.IsRunning()) {
        return; // the stopped run has not ended yet
    }
    // The worker reads only m_runSettings, so field edits made during a run do not affect it.
    m_runSettings = m_settings;
    // Counted again: the path may have been typed, or the file changed,
    // since it was chosen.
    m_fileLineCount =
        m_runSettings.source == VekTestSettings::kFile ? CountFileLines(m_runSettings.filePath) : 1;
    ResetCounters();
    m_shownMessages.clear();
    // Set before the worker starts, so its first SendLine sees the run as live.
    m_running = true;
    Refresh();
    // A failed start undoes the running state before showing the error, so the button reads Test
    // again.
    if (!m_worker.Start()) {
        m_running = false;
        Refresh();
        m_context.Prompter().Show(VekTestTexts().Text(VekTestText::kCaption),
                                  VekTestTexts().Text(VekTestText::kThreadStartFailed), PromptIcon::Error);
        return;
    }
    // If the timer fails, the run still goes on, but the view is refreshed only at Finish.
    if (!m_timer.Start(this)) {
        m_context.Prompter().Show(VekTestTexts().Text(VekTestText::kCaption),
                                  VekTestTexts().Text(VekTestText::kTimerStartFailed), PromptIcon::Warning);
    }
}

void CVekTestDlgLogic::ResetCounters()
{
    m_communicationErrors = 0;
    m_instructionErrors = 0;
    m_linesSent = 0;
    m_totalTransmissionMs = 0;
    m_totalExecutionMs = 0;
    m_executionTimeMs = 0;
    // The elapsed "Tested:" time counts from here.
    m_startTime = QDateTime::currentDateTime();
}

void CVekTestDlgLogic::OnTimer(uint32_t)
{
    Refresh();
}

std::uint32_t CVekTestDlgLogic::TotalLines() const
{
    const std::uint32_t repetitions = m_runSettings.repetitions;
    // For example, 3 repetitions of a 50-line file give 150; a single instruction gives just the
    // repetitions.
    return m_runSettings.source == VekTestSettings::kFile ? repetitions * m_fileLineCount : repetitions;
}

double CVekTestDlgLogic::Percentage() const
{
    const double repetitions = m_runSettings.repetitions;
    const double lines = m_runSettings.source == VekTestSettings::kFile ? m_fileLineCount : 1;
    // No repetitions, nothing to send: no progress rather than a division by zero.
    if (repetitions == 0 || lines == 0) {
        return 0;
    }
    // For example, 75 lines sent with 3 repetitions of 50 lines give 75 * 100 / 3 / 50 = 50%.
    return m_linesSent.load() * 100.0 / repetitions / lines;
}

void CVekTestDlgLogic::Refresh()
{
    VekTestView view;
    const std::uint32_t communication = m_communicationErrors.load();
    const std::uint32_t instruction = m_instructionErrors.load();
    view.communicationErrors = QString::number(communication);
    view.instructionErrors = QString::number(instruction);
    view.communicationErrorsRed = communication > 0;
    view.instructionErrorsBlue = instruction > 0;
    const double percent = Percentage();
    // Tenths of a percent; e.g. 33.33% gives 333.
    view.progress = static_cast<int>(std::round(percent * 10));
    // For example, "50.0%[75/150]".
    view.progressText = QString::asprintf("%.1f%%[%u/%u]", percent, m_linesSent.load(), TotalLines());
    const qint64 seconds = m_startTime.secsTo(QDateTime::currentDateTime());
    // For example, 3725 s gives "1 h 2 m 5 s".
    view.elapsedText = QString::asprintf("%d h %d m %d s", static_cast<int>(seconds / 3600),
                                         static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    const std::uint32_t repetitions = m_runSettings.repetitions;
    view.totalTransmission = QString::number(m_totalTransmissionMs.load());
    view.averageTransmission = Average(m_totalTransmissionMs.load(), repetitions);
    view.totalExecution = QString::number(m_totalExecutionMs.load());
    view.averageExecution = Average(m_totalExecutionMs.load(), repetitions);
    view.executionTime = QString::number(m_executionTimeMs.load());
    view.averageExecutionTime = Average(m_executionTimeMs.load(), repetitions);
    view.running = m_running.load();
    view.buttonText = VekTestTexts().Text(view.running ? VekTestText::kStop : VekTestText::kTest);
    // Comparing first keeps the timer from redrawing an unchanged view.
    if (!(view == m_view)) {
        m_view = view;
        emit viewChanged();
    }
}

uint32_t CVekTestDlgLogic::Run(CWorkerThread& thread)
{
    std::vector<std::string> list;
    std::vector<int> messages;
    // Built on the worker, so reading a large file does not hold up the window.
    bool succeeded = BuildCommandList(list, messages);
    if (succeeded) {
        succeeded = RunTest(thread, list, messages);
    }
    // Finish runs on the logic's own thread; messages is copied into the lambda because the local
    // vector ends with Run.
    QMetaObject::invokeMethod(
        this, [this, succeeded, messages]() { Finish(succeeded, messages); }, Qt::QueuedConnection);
    return succeeded ? 1 : 0;
}

bool CVekTestDlgLogic::BuildCommandList(std::vector<std::string>& list, std::vector<int>& messages) const
{
    if (m_runSettings.source != VekTestSettings::kFile) {
        // The whole instruction text is sent as one command, even when it has several lines.
        list.push_back(m_runSettings.instruction.toStdString());
        return true;
    }
    std::ifstream file(m_runSettings.filePath.toStdString());
    // Two messages are added, and the link is not used at all: no buffer is opened or closed.
    if (!file) {
        messages.push_back(VekTestText::kOpenFileFailed);
        messages.push_back(VekTestText::kCommandListFailed);
        return false;
    }
    std::string line;
    while (std::getline(file, line)) {
        // A trailing carriage return is dropped, so files with CRLF line ends send the same
        // commands.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        list.push_back(line);
    }
    return true;
}

bool CVekTestDlgLogic::IsReplyRefusal(const std::string& reply) const
{
    return reply.compare(0, kRefused.size(), kRefused) == 0;
}

std::string CVekTestDlgLogic::OpenCommand() const
{
    return m_runSettings.bufferType == VekTestSettings::kMotorBuffer ? "open buffer" : "open gmbuf";
}

std::string CVekTestDlgLogic::CloseCommand() const
{
    return m_runSettings.bufferType == VekTestSettings::kMotorBuffer ? "close buffer" : "close gmbuf";
}

bool CVekTestDlgLogic::RunTest(CWorkerThread& thread, const std::vector<std::string>& list,
                               std::vector<int>& messages)
{
    CControllerLink& link = m_context.Link();
    std::string reply;
    bool succeeded = true;
    // Whether the query was answered is not checked; only a reply starting with the refusal text
    // stops the run.
    link.Query(OpenCommand(), reply, kReplySize);
    if (IsReplyRefusal(reply)) {
        messages.push_back(VekTestText::kOpenBufferFailed);
        succeeded = false;
    } else {
        link.Execute("R");
        // t0 is taken after "R", so both totals count from the first line sent.
        const std::uint32_t t0 = NowMs();
        // With zero repetitions no line is sent and the run goes straight to the wait.
        for (std::uint32_t repetition = 0; succeeded && repetition < m_runSettings.repetitions;
             ++repetition) {
            for (const std::string& line : list) {
                if (!SendLine(thread, line)) {
                    succeeded = false;
                    break;
                }
            }
        }
        if (succeeded) {
            // Transmission time runs from t0 until the last line was answered.
            m_totalTransmissionMs = NowMs() - t0;
            succeeded = WaitUntilExecuted(thread);
            if (succeeded) {
                // Measured from the same t0, so execution time includes the transmission time.
                m_totalExecutionMs = NowMs() - t0;
                ReadExecutionTime();
            }
        }
        // The loop and the wait end early only when m_running was cleared, so every failure here
        // is reported as a user stop.
        if (!succeeded) {
            messages.push_back(VekTestText::kUserStop);
        }
    }
    reply.clear();
    // Close is sent on both branches, even when the open was refused or the user stopped.
    link.Query(CloseCommand(), reply, kReplySize);
    if (IsReplyRefusal(reply)) {
        messages.push_back(VekTestText::kCloseBufferFailed);
        succeeded = false;
    }
    return succeeded;
}

bool CVekTestDlgLogic::SendLine(CWorkerThread& thread, const std::string& line)
{
    std::string reply;
    while (true) {
        // Checked before every try, so a stop also ends the retries.
        if (!m_running.load()) {
            return false;
        }
        reply.clear();
        // An unanswered query is retried without limit, every kRetryPauseMs, and each failure
        // counts as a communication error.
        if (m_context.Link().Query(line, reply, kReplySize)) {
            break;
        }
        ++m_communicationErrors;
        thread.SleepFor(std::chrono::milliseconds(kRetryPauseMs));
    }
    // A refused line is still counted as sent, and the run goes on.
    if (reply == kRefused) {
        ++m_instructionErrors;
    }
    ++m_linesSent;
    return true;
}

bool CVekTestDlgLogic::WaitUntilExecuted(CWorkerThread& thread)
{
    while (m_context.Link().QueryPR()) {
        // Sleeps first and then checks the stop, so a stop is seen within one kBusyPollMs.
        thread.SleepFor(std::chrono::milliseconds(kBusyPollMs));
        if (!m_running.load()) {
            return false;
        }
    }
    return true;
}

void CVekTestDlgLogic::ReadExecutionTime()
{
    std::string reply;
    m_context.Link().Query("pgm", reply, kReplySize);
    const std::size_t at = reply.find(kInterruptCount);
    // Without the marker, the previous value stays; it is 0 after ResetCounters.
    if (at == std::string::npos) {
        return;
    }
    // Interrupts of 10 us: N * 10 / 1000 ms.
    const long long interrupts = std::strtoll(reply.c_str() + at + kInterruptCount.size(), nullptr, 10);
    const long long ms = interrupts > 0 ? interrupts * 10 / 1000 : 0;
    // Clamped to the largest 32-bit value, and negative counts give 0.
    m_executionTimeMs = static_cast<std::uint32_t>(std::min<long long>(ms, UINT32_MAX));
}

void CVekTestDlgLogic::Finish(bool succeeded, std::vector<int> messages)
{
    m_timer.Stop();
    // The worker queued this call just before returning, so it is waited for (up to 5 s) before
    // m_running is cleared.
    m_worker.WaitForEnd(std::chrono::seconds(5));
    m_running = false;
    Refresh();
    messages.push_back(succeeded ? VekTestText::kTestComplete : VekTestText::kTestFailed);
    // Keeps the messages shown for this run; Start clears them.
    m_shownMessages = messages;
    for (std::size_t k = 0; k < messages.size(); ++k) {
        const bool last = k + 1 == messages.size();
        // Only the final "complete" message of a successful run gets the information icon. For
        // example, a refused open shows the open failure and then the test failure, both as
        // warnings.
        const PromptIcon icon = last && succeeded ? PromptIcon::Information : PromptIcon::Warning;
        m_context.Prompter().Show(VekTestTexts().Text(VekTestText::kCaption),
                                  VekTestTexts().Text(messages[k]), icon);
    }
    emit finished(succeeded);
}
