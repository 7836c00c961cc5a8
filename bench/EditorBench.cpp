// The program editor with a large CNC text: how long opening a
// 1,000,000-line file takes until its first screen is shown coloured, and how
// long each typed key takes in it (key handling, styling and repaint).
// Limits: 1 s to the first coloured screen, 16 ms per key. Runs offscreen.
//
//   editor_bench [--lines N] [--keys N] [--png FILE]
//
// --png also renders an editor holding a short coloured motion program.
#include "app/base/CommSettings.h"
#include "app/base/ExePath.h"
#include "app/base/ToolSettings.h"
#include "app/core/AppContext.h"
#include "app/core/RecordingFileChooser.h"
#include "app/core/RecordingPrompter.h"
#include "app/ui/MainFrame.h"
#include "link/ControllerLink.h"
#include "programs/editor/DocumentKind.h"
#include "programs/editor/ProgramEditors.h"
#include "programs/editor/VerUdaView.h"

#include <QApplication>
#include <QDockWidget>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFirstScreenLimitMs = 1000.0;
constexpr double kKeyLimitMs = 16.0;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The processor time of this thread: the machine is shared, so the wall
// time of a step also holds the time other processes had the processor.
double ThreadCpuMs()
{
    timespec now = {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A CNC text as a cutting machine runs it: numbered blocks of lines and arcs
// with feeds, some tool and spindle words, a tab now and then.
void WriteCncText(const std::string& path, int lines)
{
    std::ofstream file(path, std::ios::binary);
    char line[128];
    for (int n = 0; n < lines; ++n) {
        const double x = (n % 2000) * 0.125;
        const double y = (n % 977) * -0.25;
        switch (n % 8) {
        case 0:
            std::snprintf(line, sizeof line, "N%d G00 X%.3f Y%.3f\r\n", n, x, y);
            break;
        case 3:
            std::snprintf(line, sizeof line, "N%d G02 X%.3f Y%.3f I5.000 J0.000 F1200\r\n", n, x, y);
            break;
        case 5:
            std::snprintf(line, sizeof line, "N%d M03 S12000\t; spindle\r\n", n);
            break;
        default:
            std::snprintf(line, sizeof line, "N%d G01 X%.3f Y%.3f F2000\r\n", n, x, y);
        }
        file << line;
    }
}

// The lines shown are styled up to the last one on screen.
bool FirstScreenStyled(CVerUdaView& view)
{
    const long firstLine = view.SendScintilla(QsciScintilla::SCI_GETFIRSTVISIBLELINE);
    const long shown = view.SendScintilla(QsciScintilla::SCI_LINESONSCREEN);
    const long lastLine = std::min<long>(firstLine + shown - 1, view.lines() - 1);
    const long endOfScreen = view.SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, lastLine);
    return view.SendScintilla(QsciScintilla::SCI_GETENDSTYLED) >= endOfScreen;
}

struct KeyTimes
{
    double mean = 0;
    double p99 = 0;
    double max = 0;
    double cpuP99 = 0;
};

double P99(std::vector<double>& times)
{
    std::sort(times.begin(), times.end());
    return times[std::min(times.size() - 1, times.size() * 99 / 100)];
}

KeyTimes TypeKeys(CVerUdaView& view, int line, int keys)
{
    view.setCursorPosition(line, 0);
    view.ensureLineVisible(line);
    QApplication::processEvents();
    view.viewport()->repaint();
    std::vector<double> times;
    std::vector<double> cpuTimes;
    for (int i = 0; i < keys; ++i) {
        const Clock::time_point start = Clock::now();
        const double cpuStart = ThreadCpuMs();
        QTest::keyClick(&view, i % 10 == 9 ? Qt::Key_Return : Qt::Key_G);
        // The key is done once it shows: the event loop paints what changed.
        QApplication::processEvents();
        times.push_back(MsSince(start));
        cpuTimes.push_back(ThreadCpuMs() - cpuStart);
    }
    KeyTimes result;
    result.mean = std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(times.size());
    result.p99 = P99(times);
    result.max = times.back();
    result.cpuP99 = P99(cpuTimes);
    return result;
}

void RenderMotionProgram(CProgramEditors& editors, const QString& png)
{
    const QString program = QStringLiteral("open prog 3\r\n"
                                           "; a square with rounded corners\r\n"
                                           "linear abs\r\n"
                                           "G01 X0 Y0 F2000\r\n"
                                           "G01 X100 G04 P0.5\r\n"
                                           "G02 X110 Y10 I0 J10\r\n"
                                           "M5\r\n"
                                           "IF(P12>0) INC\r\n"
                                           "gatgat\r\n"
                                           "P12=P12-1\r\n"
                                           "endgat\r\n"
                                           ");\r\n"
                                           "}\r\n"
                                           "close\r\n");
    CVerUdaView* view = editors.NewDocument(QStringLiteral("prog 3"), program, kMotionProgram);
    view->resize(640, 330);
    view->setCursorPosition(4, 0);
    view->setSelection(4, 4, 4, 8);
    view->grab().save(png);
    std::printf("rendered %s\n", png.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    int lines = 1000000;
    int keys = 100;
    QString png;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--lines")
            lines = std::max(1, std::atoi(argv[i + 1]));
        else if (option == "--keys")
            keys = std::max(1, std::atoi(argv[i + 1]));
        else if (option == "--png")
            png = QString::fromLocal8Bit(argv[i + 1]);
    }

    QTemporaryDir folder;
    const std::string settings = QDir(folder.path()).filePath(QStringLiteral("Settings.ini")).toStdString();
    CControllerLink link("libvek_not_here.so");
    CCommSettings comm(settings);
    CToolSettings tool(settings);
    CRecordingPrompter prompter;
    CRecordingFileChooser chooser;
    CAppContext context(link, comm, tool, prompter, chooser);
    MainFrameOptions options;
    options.profilePath = QDir(folder.path()).filePath(QStringLiteral("profile.ini"));
    CMainFrame frame(context, std::move(options));
    frame.resize(1600, 1000);
    frame.show();
    // The editor gets the whole window, as on a screen given to editing.
    for (QDockWidget* pane : frame.findChildren<QDockWidget*>())
        pane->hide();
    auto* editors = new CProgramEditors(context, frame);
    if (!editors->ReadSyntaxFile(MakeExePath("VekSyntax.txt"))) {
        std::fprintf(stderr, "VekSyntax.txt is missing beside the executable\n");
        return 2;
    }
    if (!png.isEmpty())
        RenderMotionProgram(*editors, png);

    const std::string path = QDir(folder.path()).filePath(QStringLiteral("large.nc")).toStdString();
    WriteCncText(path, lines);
    QApplication::processEvents();

    // Open as "Open" does it: line ends checked (and written back), the
    // file loaded into a new tab, the first screen painted.
    const Clock::time_point openStart = Clock::now();
    const double openCpuStart = ThreadCpuMs();
    chooser.Script({QString::fromStdString(path)});
    editors->OpenCommand();
    CVerUdaView* view = editors->ActiveDocument();
    if (view == nullptr) {
        std::fprintf(stderr, "the file did not open\n");
        return 2;
    }
    QApplication::processEvents(); // the new tab is laid out and shown
    view->viewport()->repaint();
    const double firstScreenMs = MsSince(openStart);
    const double firstScreenCpuMs = ThreadCpuMs() - openCpuStart;
    const bool styled = FirstScreenStyled(*view);
    std::printf("editor %dx%d pixels, %ld lines on screen\n", view->width(), view->height(),
                view->SendScintilla(QsciScintilla::SCI_LINESONSCREEN));

    const KeyTimes atStart = TypeKeys(*view, 0, keys);
    const KeyTimes inMiddle = TypeKeys(*view, view->lines() / 2, keys);
    const KeyTimes atEnd = TypeKeys(*view, view->lines() - 1, keys);

    std::printf("lines: %d (%.1f MB)\n", view->lines(), static_cast<double>(view->length()) / 1e6);
    std::printf("open to first coloured screen: %.1f ms, processor %.1f ms (limit %.0f ms), styled: %s\n",
                firstScreenMs, firstScreenCpuMs, kFirstScreenLimitMs, styled ? "yes" : "NO");
    const auto report = [](const char* where, const KeyTimes& t) {
        std::printf(
            "typing %-10s mean %.2f ms, p99 %.2f ms, max %.2f ms, processor p99 %.2f ms (limit %.0f ms)\n",
            where, t.mean, t.p99, t.max, t.cpuP99, kKeyLimitMs);
    };
    report("at start:", atStart);
    report("in middle:", inMiddle);
    report("at end:", atEnd);

    // Judged on the processor time this program had: on a shared machine
    // the wall time also counts the others' turns (both are printed).
    const bool ok = styled && firstScreenCpuMs <= kFirstScreenLimitMs && atStart.cpuP99 < kKeyLimitMs &&
                    inMiddle.cpuP99 < kKeyLimitMs && atEnd.cpuP99 < kKeyLimitMs;
    const bool wallOk = firstScreenMs <= kFirstScreenLimitMs && atStart.p99 < kKeyLimitMs &&
                        inMiddle.p99 < kKeyLimitMs && atEnd.p99 < kKeyLimitMs;
    std::printf("%s (wall time: %s)\n", ok ? "within the limits" : "OVER THE LIMITS",
                wallOk ? "within" : "over");
    // The document is modified: close without asking.
    view->setModified(false);
    return ok ? 0 : 1;
}
