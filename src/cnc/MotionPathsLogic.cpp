/*
 * Runs each read, upload or drawing as a Job on one CWorkerThread and applies its Result on this
 * object's own thread. Begin stores the job in m_job and starts the worker. Run moves the job into
 * a Result, reads the file (uploading it first for Upload) or builds the geometry and drawing,
 * then queues Apply. m_pending keeps IsBusy true until Apply has run, so the public actions return
 * at once while a job is pending. Apply updates status, lines, names and the stored drawing and
 * emits the signals the window listens to. Cancel only sets m_cancel, which Progress hands back to
 * the reading and drawing loops.
 */
#include "cnc/MotionPathsLogic.h"

#include "app/core/AppContext.h"
#include "app/core/FileChooser.h"
#include "app/core/FileFilter.h"
#include "app/core/Prompter.h"
#include "cnc/CncLog.h"
#include "cnc/CncTexts.h"
#include "cnc/DrawPlan.h"
#include "cnc/LastCncFilter.h"
#include "cnc/StandardGcode.h"
#include "link/ControllerLink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <cmath>

// A non-empty path asks for a read and a non-null drawLines asks for a drawing; Run reads before
// drawing, though each action here sets only one of the two.
struct CMotionPathsLogic::Job
{
    // Reading.
    bool upload = false;
    QString path; // empty: nothing to read
    NameField field = kFileName;
    // Set only by Upload, so ApplyLoad calls PaintPaths once the fetched lines are in.
    bool paintAfterRead = false;
    // Drawing.
    std::shared_ptr<const CncText> drawLines;
    // A copy taken at DrawPaths, so later changes to m_choices on the window's thread do not reach
    // a running drawing.
    MotionPathsChoices choices;
};

// Filled on the worker and read in Apply; it takes the Job back so Apply knows what was asked.
struct CMotionPathsLogic::Result
{
    std::unique_ptr<Job> job;
    bool uploadFailed = false;
    // True only when readResult is Read; lines is set only in that case.
    bool read = false;
    CncText::ReadResult readResult = CncText::ReadResult::Read;
    std::shared_ptr<const CncText> lines;
    bool drawn = false;
    bool cancelled = false;
    cad::CDrawing drawing;
    CPathDrawing paths;
    PathMeasures measures;
    // unreadCount and firstUnread are filled only by the Standard reading.
    std::size_t unreadCount = 0;
    UnreadLine firstUnread;
    std::size_t drawnLines = 0;
};

// Lines and ListedLines share one empty CncText at the start, so neither returns null.
CMotionPathsLogic::CMotionPathsLogic(CAppContext& context, QObject* parent)
    : QObject(parent), m_context(context), m_lines(std::make_shared<CncText>()), m_listed(m_lines)
{
    m_worker.SetCallback(this);
}

CMotionPathsLogic::~CMotionPathsLogic()
{
    // m_cancel is set first so a running read or drawing, which polls it through Progress, can end
    // before the wait.
    m_cancel = true;
    m_worker.StopAndWait();
}

void CMotionPathsLogic::Prompt(int textId) const
{
    m_context.Prompter().Show(CncTexts().Text(CncTextId::kCaption), CncTexts().Text(textId),
                              PromptIcon::Warning);
}

void CMotionPathsLogic::SetStatus(const QString& text)
{
    m_status = text;
    emit statusChanged();
}

void CMotionPathsLogic::SetList(std::shared_ptr<const CncText> lines)
{
    m_listed = std::move(lines);
    emit linesChanged();
}

void CMotionPathsLogic::OpenCncFile(NameField field, const QString& path)
{
    if (IsBusy()) {
        return;
    }
    // An empty path asks the user; if the dialog is cancelled, m_lines is emptied but the list
    // keeps what it showed, since SetList is not called.
    QString chosen = path;
    if (chosen.isEmpty()) {
        chosen = m_context.FileChooser().OpenFile(CncTexts().Text(CncTextId::kCaption), QString(),
                                                  QtFileFilter(CncTexts().Text(CncTextId::kFileFilter)));
        if (chosen.isEmpty()) {
            m_lines = std::make_shared<CncText>();
            Prompt(CncTextId::kSelectionCancelled);
            return;
        }
    }
    // This job only reads; nothing is drawn until paint.
    auto job = std::make_unique<Job>();
    job->path = chosen;
    job->field = field;
    Begin(std::move(job));
}

void CMotionPathsLogic::LoadExercisePrograms()
{
    // The table is cleared first, so a missing file leaves no programs and an empty selection.
    m_programs.clear();
    QFile file(QDir::current().filePath(QLatin1String(kConfigurationFile)));
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        m_programs =
            ReadExercisePrograms(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        SetStatus(CncTexts().Text(CncTextId::kProgramsRead).arg(m_programs.size()));
    } else {
        SetStatus(CncTexts().Text(CncTextId::kNoConfiguration));
    }
    m_programNumbers = ListedProgramNumbers(m_programs);
    // The first listed number becomes the selection, or an empty string when there are none.
    m_choices.program =
        m_programNumbers.empty() ? QString() : QString::fromStdString(m_programNumbers.front());
    emit programsChanged();
}

void CMotionPathsLogic::ShowExerciseProgram()
{
    // m_lines is emptied before the early return, so with no program selected the lines are empty
    // while the list is untouched.
    m_lines = std::make_shared<CncText>();
    if (m_choices.program.isEmpty()) {
        return;
    }
    bool ok = false;
    // A number that does not parse, such as "12a", gives ok false and takes the same path as a
    // number missing from the table.
    const unsigned number = m_choices.program.toUInt(&ok);
    const auto found = ok ? m_programs.find(number) : m_programs.end();
    if (found == m_programs.end()) {
        // The list and the table disagree: show nothing rather than another program.
        SetList(m_lines);
        return;
    }
    // The views point into the lines stored in m_programs, which FromLines turns into a CncText.
    std::vector<std::string_view> lines(found->second.begin(), found->second.end());
    m_lines = std::make_shared<CncText>(CncText::FromLines(lines));
    // The drawing runs on the worker while the list is updated at once.
    DrawPaths(m_lines);
    SetList(m_lines);
}

void CMotionPathsLogic::PaintPaths()
{
    if (IsBusy()) {
        return;
    }
    switch (m_choices.source) {
    case CncSource::File:
        DrawPaths(m_lines);
        break;
    case CncSource::Exercise:
        ShowExerciseProgram();
        break;
    case CncSource::LastCnc:
        PaintLastCnc();
        break;
    }
}

void CMotionPathsLogic::PaintLastCnc()
{
    // The view is emptied first, so it stays empty when no buffer is chosen or no markers are
    // found.
    ShowDrawing(cad::CDrawing{});
    const BufferChoice buffers{m_choices.galvo, m_choices.motor};
    if (!buffers.galvo && !buffers.motor) {
        return;
    }
    const auto block = FilterLastCnc(*m_lines, buffers);
    if (block) {
        // m_lines is replaced by the filtered block, which is then listed and drawn.
        m_lines = std::make_shared<CncText>(m_lines->Subset(*block));
        SetList(m_lines);
        DrawPaths(m_lines);
        return;
    }
    SetList(std::make_shared<CncText>());
    // With both buffers chosen, all three prompts show in turn: the general one, then the galvo
    // one, then the motor one.
    if (buffers.galvo && buffers.motor) {
        Prompt(CncTextId::kMarkersMissing);
    }
    if (buffers.galvo) {
        Prompt(CncTextId::kGalvoMarkersMissing);
    }
    if (buffers.motor) {
        Prompt(CncTextId::kMotorMarkersMissing);
    }
}

void CMotionPathsLogic::DrawPaths(std::shared_ptr<const CncText> lines)
{
    if (IsBusy()) {
        return;
    }
    auto job = std::make_unique<Job>();
    // A null argument becomes an empty CncText, so the worker always has lines to dereference.
    job->drawLines = lines ? std::move(lines) : std::make_shared<CncText>();
    job->choices = m_choices;
    Begin(std::move(job));
}

void CMotionPathsLogic::Upload()
{
    if (IsBusy()) {
        return;
    }
    auto job = std::make_unique<Job>();
    job->upload = true;
    // The worker removes this file, uploads into it and reads it, naming the LastCNC field.
    job->path = QDir::current().filePath(QLatin1String(kLastCncFile));
    job->field = kLastCncName;
    job->paintAfterRead = true;
    Begin(std::move(job));
}

// Only a flag: the work sees it at its next Progress call, and Apply then sets the cancelled
// status and leaves the lines and drawing as they were.
void CMotionPathsLogic::Cancel()
{
    m_cancel = true;
}

void CMotionPathsLogic::Begin(std::unique_ptr<Job> job)
{
    if (job->drawLines) {
        // The status names the line count for a drawing and the file name for a read.
        SetStatus(CncTexts().Text(CncTextId::kDrawing).arg(job->drawLines->LineCount()));
    } else {
        SetStatus(CncTexts().Text(CncTextId::kReading).arg(QFileInfo(job->path).fileName()));
    }
    m_cancel = false;
    // -1 matches no percentage, so the first Progress call always queues a signal.
    m_lastPercent = -1;
    // m_job has to be set before Start because Run takes it from there.
    m_job = std::move(job);
    if (!m_worker.Start()) {
        qCWarning(lcCnc) << "the reading worker could not start:"
                         << QString::fromStdString(m_worker.LastError());
        m_context.Prompter().Show(CncTexts().Text(CncTextId::kCaption),
                                  QString::fromStdString(FailureText(m_worker)), PromptIcon::Error);
        // When the worker cannot start, the job is dropped and busyChanged is never emitted.
        m_job.reset();
        return;
    }
    emit busyChanged(true);
    emit progressChanged(0);
}

// Called on the worker thread. For example, 1500 of 10000 gives 15, and a second 15 queues nothing
// because exchange returns the same value; a total of 0 counts as 100.
bool CMotionPathsLogic::Progress(std::uint64_t done, std::uint64_t total)
{
    const int percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
    if (percent != m_lastPercent.exchange(percent)) {
        QMetaObject::invokeMethod(
            this, [this, percent] { emit progressChanged(percent); }, Qt::QueuedConnection);
    }
    // False tells the reading or drawing loop to stop.
    return !m_cancel.load();
}

uint32_t CMotionPathsLogic::Run(CWorkerThread&)
{
    auto result = std::make_shared<Result>();
    result->job = std::move(m_job);
    Job& job = *result->job;
    if (!job.path.isEmpty()) {
        ReadInWorker(job, *result);
    }
    // A drawing is skipped when the read before it was cancelled.
    if (job.drawLines && !m_cancel.load()) {
        DrawInWorker(job, *result);
    }
    result->cancelled = m_cancel.load();
    // Set before queueing, so IsBusy stays true between the worker's end and Apply.
    m_pending = true;
    QMetaObject::invokeMethod(
        this, [this, result] { Apply(result); }, Qt::QueuedConnection);
    return 1;
}

void CMotionPathsLogic::ReadInWorker(Job& job, Result& result)
{
    // encodeName gives the local 8-bit file name the std::string reading and upload calls take.
    const std::string path = QFile::encodeName(job.path).toStdString();
    if (job.upload) {
        // The old copy is removed before uploading, so an earlier file is not read in place of the
        // new one; the read still runs when the upload fails.
        QFile::remove(job.path);
        result.uploadFailed =
            !m_context.Link().UploadFile(path.c_str(), kLastCncUploadKind, nullptr, nullptr);
    }
    CncText text;
    result.readResult = CncText::ReadFile(
        path, text, [this](std::uint64_t done, std::uint64_t total) { return Progress(done, total); });
    result.read = result.readResult == CncText::ReadResult::Read;
    if (result.read) {
        result.lines = std::make_shared<CncText>(std::move(text));
    }
}

void CMotionPathsLogic::DrawInWorker(Job& job, Result& result)
{
    PathGeometry geometry;
    const CncText& text = *job.drawLines;
    // The Standard reading reports progress and can be cancelled, which leaves drawn false; the
    // Segments reading takes the three check boxes and reports no progress.
    if (job.choices.reading == CncReading::Standard) {
        StandardReading reading = ReadStandardGcode(
            text, [this](std::size_t done, std::size_t total) { return Progress(done, total); });
        if (reading.cancelled) {
            return;
        }
        result.unreadCount = reading.unreadCount;
        if (!reading.unread.empty()) {
            result.firstUnread = reading.unread.front();
        }
        geometry = std::move(reading.geometry);
    } else {
        BuildPathGeometry(text, {job.choices.movement, job.choices.machining, job.choices.flight}, geometry);
    }
    // Measured before Build, because Build takes the geometry by move.
    result.measures = MeasurePaths(geometry);
    result.paths.Build(std::move(geometry), result.drawing);
    result.drawnLines = text.LineCount();
    result.drawn = true;
}

void CMotionPathsLogic::Apply(std::shared_ptr<Result> result)
{
    m_pending = false;
    // Run has already queued this call, so the wait covers only the worker thread's ending,
    // bounded at five seconds.
    m_worker.WaitForEnd(std::chrono::seconds(5));
    emit progressChanged(100);
    emit busyChanged(false);
    // A cancelled job changes only the status; lines, names and the drawing keep their values.
    if (result->cancelled) {
        SetStatus(CncTexts().Text(CncTextId::kCancelled));
        return;
    }
    if (!result->job->path.isEmpty()) {
        ApplyLoad(*result);
    }
    if (result->drawn) {
        ApplyDrawing(*result);
    }
}

void CMotionPathsLogic::ApplyLoad(Result& result)
{
    const Job& job = *result.job;
    // The upload failure is reported, but the read result is still applied.
    if (result.uploadFailed) {
        m_context.Prompter().Show(CncTexts().Text(CncTextId::kCaption),
                                  CncTexts().Text(CncTextId::kUploadFailure), PromptIcon::Error);
    }
    // A failed read empties m_lines but not the list, and the prompt tells a file too large from
    // one that would not open.
    if (!result.read) {
        m_lines = std::make_shared<CncText>();
        SetStatus(QString());
        Prompt(result.readResult == CncText::ReadResult::TooLarge ? CncTextId::kFileTooLarge
                                                                  : CncTextId::kOpenFailed);
    } else {
        m_lines = result.lines;
        SetList(m_lines);
        // Only the field the job named gets the file's name.
        m_names[job.field] = QFileInfo(job.path).fileName();
        emit namesChanged();
        SetStatus(QString());
    }
    if (job.paintAfterRead) {
        PaintPaths();
    }
}

void CMotionPathsLogic::ApplyDrawing(Result& result)
{
    m_paths = std::move(result.paths);
    m_measures = result.measures;
    QString status = MeasuresText(result);
    if (result.unreadCount > 0) {
        // The stored line is shown plus one, so a firstUnread.line of 41 appears as 42.
        status += QLatin1Char('\n') + CncTexts()
                                          .Text(CncTextId::kUnread)
                                          .arg(result.unreadCount)
                                          .arg(result.firstUnread.line + 1)
                                          .arg(QString::fromStdString(result.firstUnread.text));
    }
    SetStatus(status);
    ShowDrawing(std::move(result.drawing));
}

QString CMotionPathsLogic::MeasuresText(const Result& result) const
{
    const Extents& e = result.measures.extents;
    if (e.empty) {
        return CncTexts().Text(CncTextId::kNothingDrawn);
    }
    // Rounding leaves arcs' -1e-15 as "-0.000": shown as 0.
    const auto number = [](double value) {
        return QString::number(std::abs(value) < 5e-4 ? 0.0 : value, 'f', 3);
    };
    return CncTexts()
        .Text(CncTextId::kMeasures)
        .arg(number(e.minX), number(e.maxX), number(e.minY), number(e.maxY), number(e.Width()),
             number(e.Height()), number(result.measures.machiningLength),
             number(result.measures.travelLength));
}

void CMotionPathsLogic::ShowDrawing(cad::CDrawing drawing)
{
    m_drawing = std::move(drawing);
    emit drawingReady();
}

// Moving out of an optional leaves it engaged with a moved-from value, so reset is what makes the
// next call return nullopt.
std::optional<cad::CDrawing> CMotionPathsLogic::TakeDrawing()
{
    std::optional<cad::CDrawing> drawing = std::move(m_drawing);
    m_drawing.reset();
    return drawing;
}
