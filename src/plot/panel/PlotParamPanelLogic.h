#pragma once

#include "plot/panel/LinkJobQueue.h"
#include "plot/panel/TestRunReplies.h"

#include <QObject>
#include <QString>
#include <array>
#include <atomic>
#include <string>
#include <vector>

class CAppContext;

// One row of the test run's live path: the coordinate system's X, Y, Z in
// the units of its axes and the two laser digits of that moment.
struct PathRow
{
    double x = 0;
    double y = 0;
    double z = 0;
    int laser1 = 0;
    int laser2 = 0;
};

// The plot window's parameter panel: the servo loop of one motor (ten PID
// parameters) and the path parameters of coordinate system 1 (six linkage
// parameters), and the test run of a motion program whose path is followed
// live from "csp1" until the program ends or "Stop" is pressed; then the plot
// window uploads and plots the gathered data (testRunEnded).
//
// All controller traffic runs on the panel's worker in the order asked; the
// test run's polling loop lets the other actions through between its polls,
// and "Stop" goes before everything that waits. Results come back to the
// interface thread, where every action ends by telling its outcome on the
// status line (and, where the window has always warned, in a message box).
class CPlotParamPanelLogic : public QObject
{
    Q_OBJECT

public:
    static constexpr int kParameterCount = 16;
    static constexpr int kPidCount = 10; // the first ten rows
    static constexpr int kMinAxis = 1;
    static constexpr int kMaxAxis = 8;
    static constexpr int kCoordSystem = 1;
    static constexpr int kReplySize = 255;
    static constexpr int kStoppedMotors = 8;
    // A run longer than this many polls draws no further points.
    static constexpr std::size_t kMaxPathRows = 2'000'000;

    struct Parameter
    {
        int controlId;
        const char* label;  // English; ParameterLabel translates it
        const char* prefix; // the variable is prefix, number, suffix
        const char* suffix;
        bool linkage; // numbered by the coordinate system, not the axis
    };
    static const std::array<Parameter, kParameterCount>& Parameters();
    // The label of a row in the installed language.
    static QString ParameterLabel(int row);
    // "I330" for row 0 and axis 3; "I5184" for row 10 (always coordinate system 1).
    static std::string VariableName(int row, int axis);
    // "I330=2000.000000": six decimals, a decimal point in every locale.
    static std::string Assignment(int row, int axis, double value);

    using Values = std::array<double, kParameterCount>;

    explicit CPlotParamPanelLogic(CAppContext& context, QObject* parent = nullptr);
    // Drops what has not begun and waits for the exchange in flight.
    ~CPlotParamPanelLogic() override;

    int Axis() const { return m_axis; }
    // Clamped to 1..8; a change reads all parameters of the new axis.
    void SetAxis(int axis);

    const Values& FieldValues() const { return m_values; }
    QString FieldText(int row) const;
    // The row holds a value read, typed or pasted (not the zero it starts with).
    bool IsFieldKnown(int row) const { return m_known.at(static_cast<std::size_t>(row)); }
    // "Read the fields": the texts of the sixteen edits. False, with a
    // warning that names the field, when one is not a number; nothing is
    // taken then.
    bool TakeFields(const std::array<QString, kParameterCount>& texts);
    const std::array<double, kPidCount>& CopyStore() const { return m_copyStore; }

    // A quiet read tells a failure on the status line only, without the
    // warning box (the panel's first read, which no one asked for).
    enum class Warning
    {
        Shown,
        Quiet,
    };
    void ReadAll(Warning warning = Warning::Shown);
    void Apply();
    void Save();
    void Copy();
    void Paste();

    const QString& ProgramNumber() const { return m_programNumber; }
    void SetProgramNumber(const QString& text) { m_programNumber = text; }
    void StartTest();
    void EmergencyStop();
    void Activate();
    void SetZero();

    bool IsTestEnabled() const { return m_testEnabled; }
    bool IsRunning() const { return m_running.load(); }
    // Jobs asked for and not yet ended.
    bool IsIdle() const { return m_pendingJobs == 0; }
    int RunningTime() const { return m_runningTime; }
    // Set by each plot: the time of its last sample, in ms.
    void SetRunningTime(int milliseconds);
    const PathScales& Scales() const { return m_scales; }
    const std::vector<PathRow>& PathHistory() const { return m_path; }

    const QString& StatusText() const { return m_status; }
    bool StatusIsFailure() const { return m_statusFailure; }

signals:
    // The fields show new values (read, pasted).
    void fieldsChanged();
    // Test button, running flag, running time or status line changed.
    void stateChanged();
    // The live path starts empty.
    void testRunStarted();
    // A row was appended to PathHistory().
    void pathRowAdded(const PathRow& row);
    // The program ended or was stopped: upload and plot the gathered data.
    void testRunEnded();

private:
    // Queues a job, counting it until its outcome is back; false (told on the
    // status line) when offline or when the worker cannot start.
    bool Post(CLinkJobQueue::Job job, bool urgent = false);
    // On the interface thread, once a job's outcome is in.
    void OnUi(std::function<void()> task);
    void JobEnded();

    // On the worker. The row that failed, or -1.
    int ReadRows(int axis, Values& values);
    int WriteRows(int axis, const Values& values);
    std::string Ask(const std::string& command);
    bool Send(const std::string& command);
    void RunTest(int axis, Values values, QString program);
    void PollOnce(const PathScales& scales);
    void RunEmergencyStop();

    void TellResult(const QString& text, bool failed);
    void Warn(int textId);
    // "Proportional factor (I330)".
    static QString RowLabel(int row, int axis);
    QString Text(int id) const;
    void EndTest(const QString& program);
    void AddRow(const PathRow& row);

    CAppContext& m_context;
    int m_axis = kMinAxis;
    Values m_values{};
    std::array<bool, kParameterCount> m_known{};
    std::array<double, kPidCount> m_copyStore{};
    QString m_programNumber = QStringLiteral("100");
    int m_runningTime = 1000;
    bool m_testEnabled = true;
    std::atomic<bool> m_running{false};
    PathScales m_scales;
    std::vector<PathRow> m_path;
    bool m_pathFullTold = false;
    bool m_stoppedDuringRun = false;
    int m_pendingJobs = 0;
    QString m_status;
    bool m_statusFailure = false;
    // Last: its worker ends before what the jobs use.
    CLinkJobQueue m_jobs;
};
