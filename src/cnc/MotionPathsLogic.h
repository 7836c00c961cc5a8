#pragma once

#include "app/base/ThreadCallback.h"
#include "app/base/WorkerThread.h"
#include "cad/Drawing.h"
#include "cnc/CncText.h"
#include "cnc/ExercisePrograms.h"
#include "cnc/PathDrawing.h"
#include "cnc/PathGeometry.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CAppContext;

enum class CncSource
{
    File = 0,
    Exercise = 1,
    LastCnc = 2,
};

enum class CncReading
{
    Segments = 0, // segments between M-word markers
    Standard = 1, // standard G-code as CAM programs write it
};

// The window's choices, read from its controls before each action.
struct MotionPathsChoices
{
    CncSource source = CncSource::File;
    bool machining = true;
    bool movement = true;
    bool arrows = false;
    bool galvo = true;
    bool motor = true;
    bool flight = false;
    CncReading reading = CncReading::Segments;
    QString program; // the number selected in the list of programs
};

// "CNC Code analysis": lists the lines of a CNC program and draws the paths
// they describe. The text comes from a file, from a motion program of the
// local copy of the controller's configuration ("upload.cfg") or from the
// last CNC program the controller ran ("lastcnc.txt"). Files are read,
// uploaded and drawn by a worker with progress and cancel; the drawing is
// built there and handed to the view whole.
class CMotionPathsLogic : public QObject, private IThreadCallback
{
    Q_OBJECT

public:
    enum NameField
    {
        kFileName = 0,    // of the file source
        kLastCncName = 1, // of the LastCNC source
    };
    static constexpr const char* kConfigurationFile = "upload.cfg";
    static constexpr const char* kLastCncFile = "lastcnc.txt";
    static constexpr int kLastCncUploadKind = 5;

    explicit CMotionPathsLogic(CAppContext& context, QObject* parent = nullptr);
    ~CMotionPathsLogic() override;

    MotionPathsChoices& Choices() { return m_choices; }
    const std::shared_ptr<const CncText>& Lines() const { return m_lines; }
    // What the line list shows (may differ from Lines after a failed open).
    const std::shared_ptr<const CncText>& ListedLines() const { return m_listed; }
    const QString& NameText(NameField field) const { return m_names[field]; }
    const std::vector<std::string>& ProgramNumbers() const { return m_programNumbers; }
    const ExerciseTable& Programs() const { return m_programs; }
    const QString& StatusText() const { return m_status; }
    bool IsBusy() const { return m_worker.IsRunning() || m_pending.load(); }

    // "..." of the file or LastCNC source: reads the file (asks for it when
    // the path is empty) into the lines and the list; draws nothing.
    void OpenCncFile(NameField field, const QString& path = {});
    // "refresh": the motion programs of "upload.cfg".
    void LoadExercisePrograms();
    // The selected program: listed and drawn.
    void ShowExerciseProgram();
    // "paint": draws as the chosen source says.
    void PaintPaths();
    // Draws the lines as the check boxes and the reading choose.
    void DrawPaths(std::shared_ptr<const CncText> lines);
    // "upload": fetches the last CNC program, lists and draws it.
    void Upload();
    // Ends the running read or drawing; what was shown stays.
    void Cancel();

    // The drawing the last DrawPaths built, once; empty after.
    std::optional<cad::CDrawing> TakeDrawing();
    const CPathDrawing& Paths() const { return m_paths; }
    const PathMeasures& Measures() const { return m_measures; }

signals:
    void linesChanged();
    void namesChanged();
    void programsChanged();
    void statusChanged();
    void busyChanged(bool busy);
    void progressChanged(int percent);
    // A new drawing is ready (TakeDrawing), or the view is to be emptied.
    void drawingReady();

private:
    struct Job;
    struct Result;

    uint32_t Run(CWorkerThread& thread) override;
    void Begin(std::unique_ptr<Job> job);
    void Apply(std::shared_ptr<Result> result);
    void ApplyLoad(Result& result);
    void ApplyDrawing(Result& result);
    void ReadInWorker(Job& job, Result& result);
    void DrawInWorker(Job& job, Result& result);
    void PaintLastCnc();
    void ShowDrawing(cad::CDrawing drawing);
    void SetStatus(const QString& text);
    void SetList(std::shared_ptr<const CncText> lines);
    void Prompt(int textId) const;
    bool Progress(std::uint64_t done, std::uint64_t total);
    QString MeasuresText(const Result& result) const;

    CAppContext& m_context;
    MotionPathsChoices m_choices;
    std::shared_ptr<const CncText> m_lines;
    std::shared_ptr<const CncText> m_listed;
    QString m_names[2];
    ExerciseTable m_programs;
    std::vector<std::string> m_programNumbers;
    QString m_status;
    std::optional<cad::CDrawing> m_drawing;
    CPathDrawing m_paths;
    PathMeasures m_measures;

    std::unique_ptr<Job> m_job;         // handed to the worker at Start, back at its end
    std::atomic<bool> m_pending{false}; // a result is on its way to this thread
    std::atomic<bool> m_cancel{false};
    std::atomic<int> m_lastPercent{-1};
    CWorkerThread m_worker; // last: Run uses the members above
};
