// CNC code analysis with a generated 1,000,000-line file mixing lines and
// arcs, in both readings: read and parsed into geometry, the first frame of
// the window from the file's choice, pan and zoom frames, the geometry's
// memory; and the CNC file test run streaming into vek-sim over loopback.
// Each figure is printed beside its limit with PASS or OVER; the exit status
// is 1 when one is over.
#include "SimServer.h"
#include "app/base/CommSettings.h"
#include "app/base/ToolSettings.h"
#include "app/core/AppContext.h"
#include "app/core/RecordingFileChooser.h"
#include "app/core/RecordingPrompter.h"
#include "cad/CadView.h"
#include "cnc/CncText.h"
#include "cnc/DrawPlan.h"
#include "cnc/MotionPaths.h"
#include "cnc/PathGeometry.h"
#include "cnc/StandardGcode.h"
#include "link/ControllerLink.h"
#include "motors/VekTestDlgLogic.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Each limit is handed to Figure beside the value it bounds; the geometry limit is in MB of 2^20
// bytes.
constexpr double kParseLimitS = 0.3;
constexpr double kFirstFrameLimitS = 1.0;
constexpr double kFrameLimitMs = 16;
constexpr double kGeometryLimitMb = 64;
constexpr double kStreamLimitLinesPerS = 10000;

// Set by any figure that fails its limit and by any step that cannot finish; nothing clears it,
// and main returns 1 when it is set.
bool g_over = false;

void Figure(const char* name, double value, double limit, const char* unit, bool atMost = true)
{
    // Times and memory are ceilings (atMost true); the stream rate is a floor (atMost false). For
    // example, 0.25 s against 0.3 s passes as a ceiling.
    const bool pass = atMost ? value <= limit : value >= limit;
    g_over = g_over || !pass;
    std::printf("%-44s %12.3f %-7s %s %10.3f  %s\n", name, value, unit, atMost ? "<=" : ">=", limit,
                pass ? "PASS" : "OVER");
}

// This thread's processor time: beside the wall time it tells a slow
// machine from a busy one.
double ProcessorSeconds()
{
    timespec now{};
    // Counts only this thread's processor time, so work done on other threads is left out of the
    // figure.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A million lines: paths of straight moves and arcs, with the markers of
// the segment reading or the rapid moves of the standard one every 100 lines.
void WriteProgram(const std::string& path, bool standard, int lines)
{
    std::ofstream file(path, std::ios::binary);
    // 96 bytes holds every generated line; snprintf would cut a longer one.
    char line[96];
    double x = 0;
    double y = 0;
    for (int n = 0; n < lines; ++n) {
        // Phase 0 takes the first branch even though it is a multiple of 3. In the standard
        // reading phase 1 falls to the last branch, since 1 % 3 is not 0.
        const int phase = n % 100;
        if (phase == 0) {
            std::snprintf(line, sizeof line, standard ? "G0 X%.3f Y%.3f\n" : "M2D\n", x, y + 1);
        } else if (phase == 1 && !standard) {
            std::snprintf(line, sizeof line, "M1D\n");
        } else if (phase % 3 == 0) {
            // A half circle of radius 0.5 to the right.
            x += 1;
            std::snprintf(line, sizeof line,
                          standard ? "G2 X%.3f Y%.3f I0.5 J0\n" : "G02 X%.3f Y%.3f I0.5 J0\n", x, y);
        } else {
            // The block index n / 100, taken modulo 200 and doubled, plus a 0/1 alternation. For n
            // = 12344 (phase 44) that is 123 * 2 + 0 = 246; for n = 12343 it is 247.
            y = (n / 100 % 200) * 2.0 + (phase % 2);
            std::snprintf(line, sizeof line, standard ? "G1 X%.3f Y%.3f\n" : "G01 X%.3f Y%.3f\n", x, y);
        }
        // Each arc adds 1 to x, and 33 of every 100 lines are arcs (phases 3 to 99). Wrapping once
        // x passes 2000 keeps x between 0 and 2001.
        if (x > 2000) {
            x = 0;
        }
        file << line;
    }
}

// Reading and parsing are timed as one wall figure, with the thread's processor time printed
// beside it.
void ParseFigures(const std::string& path, bool standard)
{
    const auto start = std::chrono::steady_clock::now();
    const double processorStart = ProcessorSeconds();
    CncText text;
    // An unreadable file sets g_over and skips both of this reading's figures.
    if (CncText::ReadFile(path, text) != CncText::ReadResult::Read) {
        std::printf("the generated file could not be read\n");
        g_over = true;
        return;
    }
    PathGeometry geometry;
    if (standard) {
        geometry = ReadStandardGcode(text).geometry;
    } else {
        BuildPathGeometry(text, {true, true, false}, geometry);
    }
    // The time is taken before the printf, so printing is not counted.
    const double seconds = Seconds(start);
    std::printf("%s: %zu lines, %zu vertices, %zu polylines; reading took %.3f s of processor time\n",
                standard ? "standard reading" : "segment reading", text.LineCount(), geometry.VertexCount(),
                geometry.PolylineCount(), ProcessorSeconds() - processorStart);
    Figure("  read and parsed into geometry", seconds, kParseLimitS, "s");
    // For example, 50,331,648 bytes / 2^20 = 48 MB.
    Figure("  geometry", static_cast<double>(geometry.Bytes()) / (1 << 20), kGeometryLimitMb, "MB");
}

// Runs the event loop in slices of at most 5 ms until done() holds or more than timeoutMs has
// passed, and returns whether done() held. A condition already true returns at once without
// pumping.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs) {
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Takes the vector by value, so the caller's order is kept. For 120 values the index is 120 * 99 /
// 100 = 118, the second largest.
double Percentile99(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * 99 / 100)];
}

// The first-frame time runs from OpenCncFile to the end of a synchronous repaint, after the paint
// button's drawing has come.
void WindowFigures(CAppContext& context, const std::string& path, bool standard)
{
    MotionPaths window(context);
    window.resize(1280, 800);
    window.show();
    // Index 1 selects the standard reading and 0 the segment reading; it is set before the file is
    // opened.
    window.findChild<QComboBox*>("readingCombo")->setCurrentIndex(standard ? 1 : 0);
    QApplication::processEvents();
    CMotionPathsLogic& logic = window.Logic();
    bool drawn = false;
    // Connected before the file is opened and the button clicked, so a drawingReady emitted during
    // the pumping below is caught.
    QObject::connect(&logic, &CMotionPathsLogic::drawingReady, &window, [&drawn] { drawn = true; });

    const auto start = std::chrono::steady_clock::now();
    logic.OpenCncFile(CMotionPathsLogic::kFileName, QString::fromStdString(path));
    // This wait's timeout is not checked; the wait after the click decides whether the drawing
    // came.
    PumpUntil([&] { return !logic.IsBusy(); }, 20000);
    window.findChild<QPushButton*>("paintButton")->click();
    if (!PumpUntil([&] { return drawn && !logic.IsBusy(); }, 20000)) {
        std::printf("the drawing did not come\n");
        g_over = true;
        return;
    }
    CCadView& view = window.View();
    view.repaint();
    const double firstFrame = Seconds(start);
    Figure("  first frame from the file's choice", firstFrame, kFirstFrameLimitS, "s");

    // Each view drawn twice: into an image, as exports draw, and on the
    // widget, as the window repaints.
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> frames;
    std::vector<double> widgetFrames;
    // The frames cycle in fours: pan (+13, +7), zoom 1.25, pan (-11, +7), zoom 0.8. The zooms
    // cancel in each cycle, and the view drifts by (+2, +14) pixels.
    for (int frame = 0; frame < 120; ++frame) {
        if (frame % 2 == 0) {
            view.PanByPixels(QPointF(frame % 4 == 0 ? 13 : -11, 7));
        } else {
            view.ZoomAbout(QPointF(view.width() / 2.0, view.height() / 2.0), frame % 4 == 1 ? 1.25 : 0.8);
        }
        auto started = std::chrono::steady_clock::now();
        QPainter painter(&image);
        view.RenderTo(painter, view.size());
        // The painter is ended before the clock is read, so finishing the drawing into the image
        // is inside the frame time.
        painter.end();
        frames.push_back(Seconds(started) * 1000);
        started = std::chrono::steady_clock::now();
        view.repaint();
        widgetFrames.push_back(Seconds(started) * 1000);
    }
    Figure("  pan and zoom frame, p99", Percentile99(frames), kFrameLimitMs, "ms");
    Figure("  pan and zoom frame on the widget, p99", Percentile99(widgetFrames), kFrameLimitMs, "ms");
    // Three doubles per drawing vertex plus the paths' bytes. For example, 1,000,000 vertices give
    // 24,000,000 bytes, about 22.9 MB, before the paths.
    const double drawingMb =
        (static_cast<double>(view.Drawing().VertexCount()) * 3 * sizeof(double) + logic.Paths().Bytes()) /
        (1 << 20);
    Figure("  drawing and its line index", drawingMb, kGeometryLimitMb, "MB");
}

void StreamFigure(CAppContext& context, CControllerLink& link, const std::string& folder)
{
    const int lines = 20000;
    const std::string path = folder + "/stream.txt";
    {
        std::ofstream file(path, std::ios::binary);
        for (int n = 0; n < lines; ++n) {
            // Integer coordinates that wrap at 500 and 300, so every line is a short move.
            file << "G01 X" << n % 500 << " Y" << n % 300 << "\n";
        }
    }
    // The run ends when the controller has executed the lines; what is
    // measured is how fast they are sent, so coordinate system 1 moves as
    // fast as the lines arrive instead of at a machine's feed rate.
    if (!link.Execute("I5184=1000000000")) {
        std::printf("vek-sim refused the coordinate system's speed\n");
        g_over = true;
        return;
    }
    CVekTestDlgLogic test(context);
    test.Settings().source = VekTestSettings::kFile;
    test.Settings().filePath = QString::fromStdString(path);
    bool ended = false;
    bool succeeded = false;
    // Connected before StartOrStop, so a run that finishes during the pumping is still seen.
    QObject::connect(&test, &CVekTestDlgLogic::finished, &test, [&](bool ok) {
        ended = true;
        succeeded = ok;
    });
    test.StartOrStop();
    // A run that times out after 120 s or finishes with ok false ends without a figure.
    if (!PumpUntil([&] { return ended; }, 120000) || !succeeded) {
        std::printf("the CNC file test run did not complete\n");
        g_over = true;
        return;
    }
    // The floor of 1 ms keeps the rate finite when the transmission time reads 0. For example,
    // 2000 ms gives 20000 * 1000 / 2000 = 10,000 lines/s, exactly at the floor, which passes.
    const double ms = std::max(1.0, test.View().totalTransmission.toDouble());
    std::printf("CNC file test run: %d lines into vek-sim over loopback TCP in %.0f ms\n", lines, ms);
    Figure("  lines sent per second", lines * 1000.0 / ms, kStreamLimitLinesPerS, "lines/s", false);
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    int lines = 1000000;
    // Options are read in pairs, and a trailing odd argument is ignored. A --lines value below
    // 1000, or one that is not a number, becomes 1000.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--lines") {
            lines = std::max(1000, std::atoi(argv[i + 1]));
        }
    }
    QTemporaryDir folder;
    const std::string base = folder.path().toStdString();

    vekbench::CSimServer sim;
    std::string error;
    // The start result is checked only after the window figures, so both readings are measured
    // even when vek-sim is not running.
    const bool simStarted = sim.Start(error);
    const std::string settings = base + "/Settings.ini";
    CControllerLink link;
    CCommSettings comm(settings);
    CToolSettings tool(settings);
    CRecordingPrompter prompter;
    CRecordingFileChooser chooser;
    CAppContext context(link, comm, tool, prompter, chooser);
    QDir::setCurrent(folder.path()); // no upload.cfg here: the window lists no programs

    // The segment reading runs first, then the standard one, each with its own generated file in
    // the temporary folder.
    for (bool standard : {false, true}) {
        const std::string path = base + (standard ? "/program.nc" : "/program.cnc");
        WriteProgram(path, standard, lines);
        ParseFigures(path, standard);
        WindowFigures(context, path, standard);
    }

    if (!simStarted) {
        std::printf("vek-sim did not start: %s\n", error.c_str());
        g_over = true;
    } else if (!link.Configure(1, CControllerLink::kCommTcp, sim.Port(), "127.0.0.1") || !link.Open()) {
        std::printf("the link to vek-sim did not open\n");
        g_over = true;
    } else {
        StreamFigure(context, link, base);
    }
    std::printf("%s\n", g_over ? "OVER THE LIMITS" : "within the limits");
    return g_over ? 1 : 0;
}
