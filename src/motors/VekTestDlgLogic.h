#pragma once

#include "app/base/ThreadCallback.h"
#include "app/base/TimerCallback.h"
#include "app/base/WorkerThread.h"
#include "app/core/CallbackTimer.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class CAppContext;

// What the engineer sets in the test run window.
struct VekTestSettings
{
    enum BufferType
    {
        kMotorBuffer = 0, // "MTBUF": open buffer / close buffer
        kGalvoBuffer = 1, // "GMBUF": open gmbuf / close gmbuf
    };
    enum Source
    {
        kInstruction = 0,
        kFile = 1,
    };
    int bufferType = kGalvoBuffer;
    std::uint32_t repetitions = 1;
    int source = kInstruction;
    QString instruction = QStringLiteral("G00X10Y10");
    QString filePath;
};

// What the window shows of a run.
struct VekTestView
{
    QString communicationErrors = QStringLiteral("0");
    QString instructionErrors = QStringLiteral("0");
    bool communicationErrorsRed = false;
    bool instructionErrorsBlue = false;
    int progress = 0; // 0..1000
    QString progressText;
    QString elapsedText;
    QString totalTransmission = QStringLiteral("0");
    QString averageTransmission = QStringLiteral("0.000");
    QString totalExecution = QStringLiteral("0");
    QString averageExecution = QStringLiteral("0.000");
    QString executionTime = QStringLiteral("0");
    QString averageExecutionTime = QStringLiteral("0.000");
    bool running = false;
    QString buttonText;

    bool operator==(const VekTestView&) const = default;
};

// The CNC file test run: streams one test instruction, or every line of a
// CNC file, into the controller's program buffer as often as asked, counts
// communication failures (retried until they go through or the engineer
// stops) and refused lines, waits until the controller has executed
// everything and reports transmission and execution times. The stream runs
// in a worker; a 300 ms timer refreshes the display meanwhile. The window's
// "Stop background query" box pauses the motor position monitor while the
// test streams.
class CVekTestDlgLogic : public QObject, private IThreadCallback, private ITimerCallback
{
    Q_OBJECT

public:
    static constexpr int kReplySize = 256;
    static constexpr int kRetryPauseMs = 100;
    static constexpr int kBusyPollMs = 50;
    static constexpr std::uint32_t kRefreshMs = 300;
    static constexpr std::uint32_t kTimerParameter = 1002;
    static constexpr int kProgressRange = 1000;

    explicit CVekTestDlgLogic(CAppContext& context, QObject* parent = nullptr);
    // Stops the timer, ends a running test and lets the position monitor query again.
    ~CVekTestDlgLogic() override;

    VekTestSettings& Settings() { return m_settings; }
    const VekTestSettings& Settings() const { return m_settings; }
    const VekTestView& View() const { return m_view; }

    // "...": asks for a file; keeps it and counts its lines.
    void ChooseFile();
    // The file's line count: one more than its newline characters.
    static std::uint32_t CountFileLines(const QString& path);
    std::uint32_t FileLineCount() const { return m_fileLineCount; }

    bool StopsBackgroundQuery() const;
    void SetStopBackgroundQuery(bool stop);

    // "Test" / "Stop".
    void StartOrStop();
    bool IsRunning() const { return m_running.load(); }

    // Refreshes the display from the counters.
    void Refresh();

    // The worker's texts, shown in order when the run ends (ids).
    const std::vector<int>& LastMessages() const { return m_shownMessages; }

signals:
    void viewChanged();
    // The run ended (after its messages were shown).
    void finished(bool succeeded);

private:
    uint32_t Run(CWorkerThread& thread) override;
    void OnTimer(uint32_t parameter) override;

    void Start();
    void ResetCounters();
    void Finish(bool succeeded, std::vector<int> messages);
    bool BuildCommandList(std::vector<std::string>& list, std::vector<int>& messages) const;
    bool RunTest(CWorkerThread& thread, const std::vector<std::string>& list, std::vector<int>& messages);
    // Sends one line until it goes through; false when the engineer stopped.
    bool SendLine(CWorkerThread& thread, const std::string& line);
    bool WaitUntilExecuted(CWorkerThread& thread);
    void ReadExecutionTime();
    bool IsReplyRefusal(const std::string& reply) const;
    std::string OpenCommand() const;
    std::string CloseCommand() const;
    double Percentage() const;
    std::uint32_t TotalLines() const;

    CAppContext& m_context;
    VekTestSettings m_settings;
    VekTestSettings m_runSettings; // read at the start, used by the worker
    std::uint32_t m_fileLineCount = 1;
    VekTestView m_view;
    std::vector<int> m_shownMessages;
    QDateTime m_startTime;

    // Written by the worker, read by the refresh.
    std::atomic<bool> m_running{false};
    std::atomic<std::uint32_t> m_communicationErrors{0};
    std::atomic<std::uint32_t> m_instructionErrors{0};
    std::atomic<std::uint32_t> m_linesSent{0};
    std::atomic<std::uint32_t> m_totalTransmissionMs{0};
    std::atomic<std::uint32_t> m_totalExecutionMs{0};
    std::atomic<std::uint32_t> m_executionTimeMs{0};

    CCallbackTimer m_timer;
    CWorkerThread m_worker; // last: Run uses the members above
};
