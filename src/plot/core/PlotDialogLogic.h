#pragma once

#include "cad/Drawing.h"
#include "plot/base/DelayEstimation.h"
#include "plot/base/GatherSamples.h"
#include "plot/base/PlotCurves.h"
#include "plot/draw/PlotOverlay.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

class CAppContext;

// The fields of the plot window, read before each action.
struct PlotFields
{
    PlotSelection selection;
    PlotUnit unit = PlotUnit::Millimetre;
    double delay1 = 0; // ms
    double delay2 = 0; // ms
    bool usePhase = false;

    bool operator==(const PlotFields&) const = default;
};

// A finished plot, made on the worker and handed to the window's thread.
struct PlotResult
{
    cad::CDrawing drawing;
    cad::WorldRect zoom;
    PlotAnnotations annotations; // labels in the installed language
    bool overTime = false;
    double timeFactor = 1;
    std::size_t samples = 0;
    std::size_t polylines1 = 0;
    std::size_t polylines2 = 0;
};

// The plot window's state and actions (upload, plot, presets, phase, import
// and export, measuring). The gathered text lives here as the one gather
// buffer of the process.
//
// Reading and drawing, the upload and the CSV export run on one worker
// thread at a time, with progress and Cancel, so the window stays usable
// while five million samples are read; the blocking plot of the original
// window is deliberately given up. The worker reaches this object only
// through queued calls, which Qt drops once it is gone; the destructor asks
// the worker to stop and waits for it (every step of the worker checks the
// request, and the link's calls have their timeouts).
class CPlotDialogLogic : public QObject
{
    Q_OBJECT

public:
    explicit CPlotDialogLogic(CAppContext& context, QObject* parent = nullptr);
    ~CPlotDialogLogic() override;

    // The fields; the window writes them before each action, the logic
    // changes the delays and "Use Phase" (fieldsChanged).
    const PlotFields& Fields() const { return m_fields; }
    void SetFields(const PlotFields& fields) { m_fields = fields; }

    // Start-up: the axis scales from the controller (QueryAxisScale).
    void ReadAxisScales();
    AxisScales Scales() const { return m_scales; }

    // The buttons. viewAspect: the view's width over its height.
    void Upload();
    // Upload, then plot what came (the end of a test run); while the worker
    // is busy, as soon as it is done.
    void UploadThenPlot(double viewAspect);
    void Plot(double viewAspect);
    void ApplyPreset(int buttonId, double viewAspect);
    void CalculatePhase(double viewAspect);
    // "Use Phase" was clicked (the fields already say whether it is on).
    void UsePhaseClicked(double viewAspect);
    void ExportData();
    void ImportData(double viewAspect);
    void ExportCsv();
    // Stops what the worker does; its result is dropped.
    void Cancel();
    bool IsBusy() const { return m_busy; }

    // Measuring: "Distance" sets the flag; while it is set each picked x
    // replaces the first and the second value in turn.
    void StartMeasuring();
    bool IsMeasuring() const { return m_measuring; }
    void PointPicked(double x);
    // "Different time": the time between the two picked values (ms).
    double DifferentTime() const;

    // What the last plot drew.
    bool HasPlot() const { return m_samples != nullptr; }
    bool LastPlotOverTime() const { return m_overTime; }
    double TimeFactor() const { return m_timeFactor; }
    // The last sample's time, rounded (ms); 1000 until a plot.
    int RunningTime() const { return m_runningTime; }
    const std::string& GatherText() const { return *m_gathered; }
    void SetGatherText(std::string text);
    // The unit the last plot used (counts when a scale was 0).
    PlotUnit PlottedUnit() const { return m_plottedUnit; }

    // The label of a curve quantity with its unit, in the installed language.
    static QString UnitText(QuantityKind kind, PlotUnit unit);

signals:
    // The worker started (true) or ended (false).
    void busyChanged(bool busy);
    void progressChanged(int percent);
    // The status line: what the last action did.
    void statusChanged(const QString& text);
    // The delays or "Use Phase" changed.
    void fieldsChanged();
    // A plot is ready: the window takes it with TakeResult and shows it.
    void plotReady();
    void runningTimeChanged(int ms);

public:
    std::optional<PlotResult> TakeResult();

private:
    struct PlotOutcome;

    void StartPlot(double viewAspect);
    void FinishPlot(std::shared_ptr<PlotOutcome> outcome);
    void StartUpload(bool plotAfter, double viewAspect);
    bool StartWork(const QString& what, std::function<void(std::stop_token)> work);
    void EndWork();
    void ReportProgress(int percent);
    void SetStatus(const QString& text);
    void Prompt(int textId, int icon);

    CAppContext& m_context;
    PlotFields m_fields;
    AxisScales m_scales;
    bool m_phaseRequest = false;
    std::shared_ptr<const std::string> m_gathered = std::make_shared<const std::string>();
    // The samples of the last plot and how it read them (for CSV).
    std::shared_ptr<const GatherSamples> m_samples;
    AxisScales m_plottedScales;
    PlotUnit m_plottedUnit = PlotUnit::Millimetre;
    SampleLag m_plottedLag;
    bool m_overTime = false;
    double m_timeFactor = 1;
    int m_runningTime = 1000;
    bool m_measuring = false;
    double m_picked[2] = {0, 0};
    int m_nextPick = 0;
    std::optional<PlotResult> m_result;
    // Said with the next plot's result (an import that was cut).
    QString m_pendingNote;
    bool m_busy = false;
    // The view aspect of an upload and plot asked for while busy.
    std::optional<double> m_waitingUpload;
    int m_lastProgress = -1;
    std::stop_source m_stop;
    std::jthread m_worker;
};
