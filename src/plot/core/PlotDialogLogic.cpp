/*
 * Carries out the plot window's actions. Each long job (upload, reading and drawing, CSV export)
 * runs as a lambda on the single jthread that StartWork starts. The job posts its outcome back
 * through a queued call. That call runs EndWork first and then updates this object's state and
 * status on the window's thread. A plot copies the gathered text pointer and the fields, reads the
 * samples, chooses the scales, lag and unit, and draws the curves into a PlotResult. FinishPlot
 * keeps that result for TakeResult and announces it with plotReady. Shared pointers let a worker
 * keep reading text and samples while the window's thread replaces them.
 */
#include "plot/core/PlotDialogLogic.h"

#include "app/core/AppContext.h"
#include "app/core/AppTexts.h"
#include "app/core/FileChooser.h"
#include "app/core/Prompter.h"
#include "link/ControllerLink.h"
#include "plot/base/GatherTextReader.h"
#include "plot/base/PlotDataFile.h"
#include "plot/base/PlotPresets.h"
#include "plot/base/SampleCsv.h"
#include "plot/core/PlotLog.h"
#include "plot/core/PlotTexts.h"
#include "plot/draw/PlotDrawing.h"

#include <QFile>
#include <QMetaObject>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <utility>

// The outcome of one plot on the worker.
struct CPlotDialogLogic::PlotOutcome
{
    PlotResult result;
    std::shared_ptr<const GatherSamples> samples;
    // How the read stopped and, for a stop at a line that is neither header nor sample, which
    // line; FinishPlot turns both into notes.
    GatherReadEnd end = GatherReadEnd::EndOfText;
    std::size_t endLine = 0;
    AxisScales scales;
    PlotUnit unit = PlotUnit::Millimetre;
    SampleLag lag;
    // Set only when the delays were estimated; FinishPlot then writes them into the fields and
    // clears the phase request.
    std::optional<PhaseDelays> estimated;
    PlotSelection selection;
    // When set, FinishPlot keeps the previous plot's state and only reports the cancel.
    bool cancelled = false;
};

namespace {

// The kind of data passed to UploadData for the gathered samples.
constexpr int kGatheredDataKind = 4;
// The upload refuses more than the gather buffer's size.
constexpr std::int64_t kUploadLimit = static_cast<std::int64_t>(kGatherBufferBytes);

// Converts a Qt path with QFile's file-name encoding, so the std::string path given to the file
// readers and writers names the same file.
std::string LocalPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// Joins a quantity's name and its unit text; for example, a name X of kind Time gives "X [ms]"
// with the English texts.
QString Labelled(std::string_view name, QuantityKind kind, PlotUnit unit)
{
    return QStringLiteral("%1 [%2]").arg(
        QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())),
        CPlotDialogLogic::UnitText(kind, unit));
}

// The horizontal label comes from the first curve only, and the second curve's label stays empty
// without a second curve. The horizontal factor is the time factor only for plots over time,
// otherwise 1.
PlotAnnotations Annotations(const PlotCurves& curves, PlotUnit unit)
{
    PlotAnnotations annotations;
    const Horizontal horizontal = curves.curve1.horizontal;
    annotations.horizontalLabel =
        Labelled(HorizontalName(horizontal), HorizontalKind(horizontal), unit).toStdString();
    annotations.curve1Label =
        Labelled(VerticalName(curves.curve1.vertical), VerticalKind(curves.curve1.vertical), unit)
            .toStdString();
    if (curves.hasCurve2)
        annotations.curve2Label =
            Labelled(VerticalName(curves.curve2.vertical), VerticalKind(curves.curve2.vertical), unit)
                .toStdString();
    annotations.horizontalFactor = curves.overTime ? curves.timeFactor : 1;
    return annotations;
}

// Non-finite times, or times beyond ±2e9, give 0 so the cast cannot overflow int (about ±2.147e9).
// Example: 1234.6 ms gives 1235.
int RoundedTime(double ms)
{
    const double rounded = std::round(ms);
    if (!std::isfinite(rounded) || std::fabs(rounded) > 2e9)
        return 0;
    return static_cast<int>(rounded);
}

} // namespace

CPlotDialogLogic::CPlotDialogLogic(CAppContext& context, QObject* parent)
    : QObject(parent), m_context(context)
{
}

// The worker calls ReportProgress on this object directly, so it must be stopped and joined before
// the members go away.
CPlotDialogLogic::~CPlotDialogLogic()
{
    if (m_worker.joinable()) {
        m_worker.request_stop();
        m_worker.join();
    }
}

// Time is always ms; the other kinds take their mm or count form from the unit. A kind outside the
// switch gives an empty string.
QString CPlotDialogLogic::UnitText(QuantityKind kind, PlotUnit unit)
{
    const bool mm = unit == PlotUnit::Millimetre;
    switch (kind) {
    case QuantityKind::Time:
        return PlotTexts().Text(PlotText::kUnitMs);
    case QuantityKind::Position:
        return PlotTexts().Text(mm ? PlotText::kUnitMm : PlotText::kUnitCount);
    case QuantityKind::Velocity:
        return PlotTexts().Text(mm ? PlotText::kUnitMmPerS : PlotText::kUnitCountPerS);
    case QuantityKind::Acceleration:
        return PlotTexts().Text(mm ? PlotText::kUnitMmPerS2 : PlotText::kUnitCountPerS2);
    }
    return {};
}

// Queries axes 1 and 2 over the link on the caller's thread, not on the worker.
void CPlotDialogLogic::ReadAxisScales()
{
    m_scales = AxisScales{m_context.Link().QueryAxisScale(1), m_context.Link().QueryAxisScale(2)};
}

// Replaces the pointer rather than the string, so a worker holding its own copy of the old pointer
// keeps reading unchanged text.
void CPlotDialogLogic::SetGatherText(std::string text)
{
    m_gathered = std::make_shared<const std::string>(std::move(text));
}

// Hands the result over at most once: the swap leaves m_result empty, so a second call returns
// nothing.
std::optional<PlotResult> CPlotDialogLogic::TakeResult()
{
    std::optional<PlotResult> result;
    result.swap(m_result);
    return result;
}

void CPlotDialogLogic::SetStatus(const QString& text)
{
    emit statusChanged(text);
}

// Shows a plot text both on the status line and in a prompt under the app's title; icon is a
// PromptIcon value passed as int.
void CPlotDialogLogic::Prompt(int textId, int icon)
{
    const QString text = PlotTexts().Text(textId);
    SetStatus(text);
    m_context.Prompter().Show(AppTexts().Text(PlotText::kAppTitle), text, static_cast<PromptIcon>(icon));
}

// A second job is refused while one runs: the status says so, nothing is queued and false is
// returned. m_busy is cleared only by EndWork, and EndWork runs inside the outcome the worker
// posts.
bool CPlotDialogLogic::StartWork(const QString& what, std::function<void(std::stop_token)> work)
{
    if (m_busy) {
        SetStatus(PlotTexts().Text(PlotText::kBusy));
        return false;
    }
    if (m_worker.joinable())
        m_worker.join(); // it has posted its result and is ending
    // The reset lets the new job's first percent through even when it equals the last percent of
    // the previous job.
    m_busy = true;
    m_lastProgress = -1;
    emit busyChanged(true);
    emit progressChanged(0);
    SetStatus(what);
    // The job receives the jthread's own stop token; Cancel and the destructor signal it with
    // request_stop.
    m_worker = std::jthread([work = std::move(work)](std::stop_token stop) { work(stop); });
    return true;
}

// A waiting upload-then-plot is queued rather than started here. The outcome handler that called
// EndWork therefore finishes setting its state and status before the upload begins. The exchange
// clears the waiting aspect so it starts only once.
void CPlotDialogLogic::EndWork()
{
    m_busy = false;
    emit busyChanged(false);
    if (m_waitingUpload) {
        // After the ending work has told its outcome.
        QMetaObject::invokeMethod(
            this, [this, aspect = *std::exchange(m_waitingUpload, std::nullopt)] { UploadThenPlot(aspect); },
            Qt::QueuedConnection);
    }
}

// Only the worker writes m_lastProgress between StartWork's reset and the job's end. Repeated
// calls with the same whole percent post nothing.
void CPlotDialogLogic::ReportProgress(int percent)
{
    // Called on the worker: only changes of whole percents cross threads.
    if (percent == m_lastProgress)
        return;
    m_lastProgress = percent;
    QMetaObject::invokeMethod(
        this, [this, percent] { emit progressChanged(percent); }, Qt::QueuedConnection);
}

// Only requests the stop. The job notices at its next check and posts a cancelled outcome, whose
// EndWork then clears the busy state.
void CPlotDialogLogic::Cancel()
{
    if (m_busy && m_worker.joinable()) {
        m_worker.request_stop();
        qCInfo(lcPlot) << "cancel requested";
    }
}

// --- Upload

void CPlotDialogLogic::Upload()
{
    StartUpload(false, 1.0);
}

// While busy, the request is parked for EndWork to start. A later parked request replaces the
// earlier aspect, so only one upload follows.
void CPlotDialogLogic::UploadThenPlot(double viewAspect)
{
    // The data of a test run must not be lost to a plot still running.
    if (m_busy) {
        m_waitingUpload = viewAspect;
        return;
    }
    StartUpload(true, viewAspect);
}

// The worker fetches the gathered text and then the axis scales, and posts the outcome. The
// window's thread checks in order: cancelled, failed, too big, success.
void CPlotDialogLogic::StartUpload(bool plotAfter, double viewAspect)
{
    CControllerLink& link = m_context.Link();
    StartWork(PlotTexts().Text(PlotText::kUploading), [this, &link, plotAfter,
                                                       viewAspect](std::stop_token stop) {
        char* data = nullptr;
        std::int32_t length = 0;
        const bool ok = link.UploadData(&data, &length, kGatheredDataKind, 0, 0);
        auto text = std::make_shared<std::string>();
        // failed covers a refused call, a null buffer or a length of 0 or less. tooBig means the
        // length exceeds the gather buffer's size, and then nothing is copied.
        bool failed = !ok || data == nullptr || length <= 0;
        bool tooBig = false;
        if (!failed && length > kUploadLimit)
            tooBig = true;
        else if (!failed)
            text->assign(data, static_cast<std::size_t>(length)); // the library frees it on the next upload
        // The scales are queried only after a usable upload that was not cancelled; otherwise they
        // keep their defaults and go unused.
        AxisScales scales;
        if (!failed && !tooBig && !stop.stop_requested())
            scales = AxisScales{link.QueryAxisScale(1), link.QueryAxisScale(2)};
        // The stop request is read once, after all the work, so a cancel during the upload drops
        // the data even if the upload succeeded.
        const bool cancelled = stop.stop_requested();
        QMetaObject::invokeMethod(
            this,
            [this, text, failed, tooBig, cancelled, scales, plotAfter, viewAspect] {
                EndWork();
                if (cancelled) {
                    SetStatus(PlotTexts().Text(PlotText::kUploadCancelled));
                } else if (failed) {
                    Prompt(PlotText::kUploadFailure, static_cast<int>(PromptIcon::Error));
                } else if (tooBig) {
                    Prompt(PlotText::kDataTooBig, static_cast<int>(PromptIcon::Warning));
                } else {
                    // Only a successful upload replaces the gathered text and the scales; every
                    // other outcome keeps the previous data.
                    m_gathered = text;
                    m_scales = scales;
                    qCInfo(lcPlot) << "uploaded" << text->size() << "bytes, A" << scales.a << "B" << scales.b;
                    SetStatus(PlotTexts().Text(PlotText::kUploaded).arg(text->size()));
                    // EndWork has already cleared busy, so this plot can start at once.
                    if (plotAfter)
                        StartPlot(viewAspect);
                }
            },
            Qt::QueuedConnection);
    });
}

// --- Plot

void CPlotDialogLogic::Plot(double viewAspect)
{
    StartPlot(viewAspect);
}

// Applies the first preset whose button id matches to the selection, tells the window, and plots.
// An unknown id does nothing.
void CPlotDialogLogic::ApplyPreset(int buttonId, double viewAspect)
{
    for (const PlotPreset& preset : PlotPresets()) {
        if (preset.buttonId == buttonId) {
            m_fields.selection = preset.AppliedTo(m_fields.selection);
            emit fieldsChanged();
            StartPlot(viewAspect);
            return;
        }
    }
}

void CPlotDialogLogic::CalculatePhase(double viewAspect)
{
    // The request stays set until a plot returns an estimate. A cancelled or refused plot keeps
    // it, so the next plot estimates again.
    m_phaseRequest = true;
    StartPlot(viewAspect);
}

// With both delays at 0 there is nothing to apply, so the delays are estimated first; otherwise
// the plot uses the delays in the fields.
void CPlotDialogLogic::UsePhaseClicked(double viewAspect)
{
    if (m_fields.delay1 == 0 && m_fields.delay2 == 0)
        CalculatePhase(viewAspect);
    else
        StartPlot(viewAspect);
}

void CPlotDialogLogic::StartPlot(double viewAspect)
{
    // Without gathered text nothing starts. Otherwise the text pointer, fields and phase flag are
    // copied, so edits made in the window during the job do not reach it.
    if (m_gathered->empty()) {
        SetStatus(PlotTexts().Text(PlotText::kNoData));
        return;
    }
    CControllerLink& link = m_context.Link();
    const auto text = m_gathered;
    const PlotFields fields = m_fields;
    const bool phaseRequest = m_phaseRequest;
    StartWork(PlotTexts().Text(PlotText::kReading), [=, this, &link](std::stop_token stop) {
        auto outcome = std::make_shared<PlotOutcome>();
        outcome->selection = fields.selection;
        // Hands the shared outcome to FinishPlot on the window's thread. Each path below ends with
        // exactly one post.
        const auto post = [this, outcome] {
            QMetaObject::invokeMethod(
                this, [this, outcome] { FinishPlot(outcome); }, Qt::QueuedConnection);
        };
        // Reading fills the first 60 percent of the bar; for example, done 2500 of total 5000
        // gives 30.
        GatherReadControl control{stop, [this](std::size_t done, std::size_t total) {
                                      ReportProgress(static_cast<int>(60.0 * static_cast<double>(done) /
                                                                      static_cast<double>(total)));
                                  }};
        GatherReadResult read = ReadGatherText(*text, control);
        // The read may end as cancelled, or the stop may arrive just after it finished; both paths
        // drop the samples.
        if (read.end == GatherReadEnd::Cancelled || stop.stop_requested()) {
            outcome->cancelled = true;
            return post();
        }
        auto samples = std::make_shared<GatherSamples>(std::move(read.samples));
        outcome->end = read.end;
        outcome->endLine = read.endLine;
        // Scales carried in the text's header take precedence over the controller's current ones,
        // so such text is plotted with its own scales.
        outcome->scales = samples->HasHeaderScales()
                              ? AxisScales{samples->headerScaleA, samples->headerScaleB}
                              : AxisScales{link.QueryAxisScale(1), link.QueryAxisScale(2)};
        PhaseDelays delays{fields.delay1, fields.delay2};
        // An estimate replaces the fields' delays for this plot and is also passed back through
        // outcome->estimated.
        if (phaseRequest) {
            delays = EstimatePhaseDelays(*samples);
            outcome->estimated = delays;
        }
        // Delays become per-axis lags in samples only when Use Phase is on; otherwise the default
        // SampleLag is kept.
        if (fields.usePhase)
            outcome->lag =
                SampleLag{true, LagInSamples(*samples, delays.axis1), LagInSamples(*samples, delays.axis2)};
        // The unit used may differ from the one asked for, depending on the scales; FinishPlot
        // adds the zero-scale note whenever it differs.
        outcome->unit = UsableUnit(fields.unit, outcome->scales);
        // Fixed milestones follow the 60 percent for reading: 65 before building, 85 before
        // drawing, 100 when done.
        ReportProgress(65);
        const CQuantityReader reader(*samples, outcome->unit, outcome->scales, outcome->lag);
        PlotCurves curves = BuildPlotCurves(*samples, fields.selection, reader, viewAspect, stop);
        // BuildPlotCurves checks the stop token itself and may return curves marked cancelled.
        if (curves.cancelled || stop.stop_requested()) {
            outcome->cancelled = true;
            return post();
        }
        ReportProgress(85);
        PlotResult& result = outcome->result;
        // Layers are added to the fresh drawing before the curves are drawn into them. The counts
        // of polylines drawn per curve go into the result.
        const DrawnPolylines drawn = DrawPlotCurves(result.drawing, AddPlotLayers(result.drawing), curves);
        result.zoom = PlotZoomRect(result.drawing);
        result.annotations = Annotations(curves, outcome->unit);
        result.overTime = curves.overTime;
        result.timeFactor = curves.timeFactor;
        result.samples = samples->Size();
        result.polylines1 = drawn.curve1;
        result.polylines2 = drawn.curve2;
        // The samples reach the outcome only here, so a cancelled outcome carries none.
        outcome->samples = std::move(samples);
        ReportProgress(100);
        post();
    });
}

// On cancel, the previous plot's state stays and any pending import note is dropped. Otherwise it
// stores what the plot used, for CSV export and measuring. It then builds one status line from the
// notes, updates the running time, keeps the result and signals plotReady.
void CPlotDialogLogic::FinishPlot(std::shared_ptr<PlotOutcome> outcome)
{
    EndWork();
    if (outcome->cancelled) {
        m_pendingNote.clear();
        SetStatus(PlotTexts().Text(PlotText::kCancelled));
        return;
    }
    m_samples = outcome->samples;
    m_scales = outcome->scales;
    m_plottedScales = outcome->scales;
    m_plottedUnit = outcome->unit;
    m_plottedLag = outcome->lag;
    m_overTime = outcome->result.overTime;
    // The factor counts only for plots over time; otherwise measuring divides by 1.
    m_timeFactor = outcome->result.overTime ? outcome->result.timeFactor : 1.0;
    QStringList notes;
    // An import's note comes first, ahead of the plot's own notes.
    if (!m_pendingNote.isEmpty())
        notes << std::exchange(m_pendingNote, QString());
    notes << PlotTexts().Text(PlotText::kPlotted).arg(outcome->result.samples);
    if (outcome->estimated) {
        m_phaseRequest = false;
        m_fields.delay1 = outcome->estimated->axis1;
        m_fields.delay2 = outcome->estimated->axis2;
        emit fieldsChanged();
        notes << PlotTexts().Text(PlotText::kDelaysEstimated).arg(m_fields.delay1).arg(m_fields.delay2);
    }
    if (outcome->end == GatherReadEnd::OtherLine)
        notes
            << PlotTexts().Text(PlotText::kStoppedAtLine).arg(outcome->endLine).arg(outcome->result.samples);
    else if (outcome->end == GatherReadEnd::SampleLimit)
        notes << PlotTexts().Text(PlotText::kSampleLimit).arg(kMaxPlotSamples);
    // m_scales was set from this plot's scales just above, so the note shows the values that
    // caused the fallback.
    if (outcome->unit != m_fields.unit)
        notes << PlotTexts().Text(PlotText::kScaleZero).arg(m_scales.a).arg(m_scales.b);
    // A plot without samples leaves the running time as it was.
    const auto& times = m_samples->operator[](Channel::Time);
    if (!times.empty()) {
        m_runningTime = RoundedTime(times.back());
        emit runningTimeChanged(m_runningTime);
    }
    // The result waits here until the window takes it; a newer plot overwrites a result that was
    // not taken.
    m_result = std::move(outcome->result);
    qCInfo(lcPlot) << "plotted" << m_samples->Size() << "samples";
    SetStatus(notes.join(QLatin1Char(' ')));
    emit plotReady();
}

// --- Files

void CPlotDialogLogic::ExportData()
{
    // Writes the gathered text as it stands, with the current scales, not the samples of the last
    // plot. errno, read right after a failed write, gives the reason.
    const QString path = m_context.FileChooser().SaveFile(
        PlotTexts().Text(PlotText::kExportTitle), QStringLiteral("PlotData.txt"),
        PlotTexts().Text(PlotText::kExportFilter), QStringLiteral(".txt"));
    if (path.isEmpty())
        return;
    if (!WritePlotDataFile(LocalPath(path), m_scales, *m_gathered)) {
        const QString text =
            PlotTexts().Text(PlotText::kExportFailed).arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        SetStatus(text);
        m_context.Prompter().Show(AppTexts().Text(PlotText::kAppTitle), text, PromptIcon::Error);
        return;
    }
    Prompt(PlotText::kSaveSuccess, static_cast<int>(PromptIcon::Information));
}

// Delays and Use Phase are cleared before the file is chosen, so even a dismissed dialog leaves
// them cleared. A file that cannot be opened changes nothing else. A whole or cut file replaces
// the gathered text and is plotted, with a note saying which.
void CPlotDialogLogic::ImportData(double viewAspect)
{
    m_fields.delay1 = 0;
    m_fields.delay2 = 0;
    m_fields.usePhase = false;
    emit fieldsChanged();
    const QString path = m_context.FileChooser().OpenFile(PlotTexts().Text(PlotText::kImportTitle), QString(),
                                                          PlotTexts().Text(PlotText::kExportFilter));
    if (path.isEmpty())
        return;
    std::string text;
    const ImportResult imported = ReadPlotDataFile(LocalPath(path), text);
    if (imported == ImportResult::CannotOpen) {
        Prompt(PlotText::kImportFailed, static_cast<int>(PromptIcon::Information));
        return;
    }
    SetGatherText(std::move(text));
    m_pendingNote = imported == ImportResult::Cut
                        ? PlotTexts().Text(PlotText::kImportCut).arg(kGatherTextLimit)
                        : PlotTexts().Text(PlotText::kImported).arg(m_gathered->size()).arg(path);
    StartPlot(viewAspect);
    // If StartPlot returned without starting because the text is empty, the note is shown now.
    // While another job runs, it stays pending for the next plot's result.
    if (!m_busy) {
        SetStatus(m_pendingNote);
        m_pendingNote.clear();
    }
}

// Exports the samples of the last finished plot with the same unit, scales and lag it used, so the
// CSV matches the drawing. Without a plot it only says so.
void CPlotDialogLogic::ExportCsv()
{
    if (!m_samples) {
        SetStatus(PlotTexts().Text(PlotText::kNothingPlotted));
        return;
    }
    const QString path = m_context.FileChooser().SaveFile(
        PlotTexts().Text(PlotText::kCsvTitle), QStringLiteral("PlotData.csv"),
        PlotTexts().Text(PlotText::kCsvFilter), QStringLiteral(".csv"));
    if (path.isEmpty())
        return;
    const auto samples = m_samples;
    const PlotUnit unit = m_plottedUnit;
    const AxisScales scales = m_plottedScales;
    const SampleLag lag = m_plottedLag;
    StartWork(PlotTexts().Text(PlotText::kWritingCsv), [=, this](std::stop_token stop) {
        const CQuantityReader reader(*samples, unit, scales, lag);
        // Writing fills the whole bar; for example, done 250 of total 1000 gives 25.
        const CsvControl control{stop, [this](std::size_t done, std::size_t total) {
                                     ReportProgress(static_cast<int>(100.0 * static_cast<double>(done) /
                                                                     static_cast<double>(total)));
                                 }};
        const CsvResult result = WriteSampleCsv(LocalPath(path), reader, samples->Size(), unit, control);
        // errno is thread-local, so it is read on the worker right after the write, before the
        // posted call. It matters only for CannotWrite.
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QMetaObject::invokeMethod(
            this,
            [this, result, reason, path] {
                EndWork();
                if (result == CsvResult::Written)
                    SetStatus(PlotTexts().Text(PlotText::kCsvSaved).arg(path));
                else if (result == CsvResult::Cancelled)
                    SetStatus(PlotTexts().Text(PlotText::kCancelled));
                else
                    SetStatus(PlotTexts().Text(PlotText::kExportFailed).arg(path, reason));
            },
            Qt::QueuedConnection);
    });
}

// --- Measuring

void CPlotDialogLogic::StartMeasuring()
{
    // Only sets the flag and asks for points; the two picks keep their earlier values until
    // replaced.
    m_measuring = true;
    SetStatus(PlotTexts().Text(PlotText::kMeasurePick));
}

void CPlotDialogLogic::PointPicked(double x)
{
    if (!m_measuring)
        return;
    // Picks alternate between the two slots, so the last two picks are always held; for example,
    // picks 10, 30 and 50 leave {50, 30}.
    m_picked[m_nextPick] = x;
    m_nextPick = 1 - m_nextPick;
}

double CPlotDialogLogic::DifferentTime() const
{
    // A picked x over time is the time multiplied by the time factor, so the difference is divided
    // back; a zero factor counts as 1. Example: picks 200 and 50 with factor 2 give 75 ms.
    const double k = m_timeFactor != 0 ? m_timeFactor : 1.0;
    return std::fabs(m_picked[0] - m_picked[1]) / k;
}
