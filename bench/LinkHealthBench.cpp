// The application's view of a lost controller, against vek-sim: the motor
// monitors poll, the simulator stops, and the time until the status bar says
// "not answering" is measured (limit 2 s); then it starts again, and the time
// from its first answer to live readouts (a reply newer than the restart) is
// measured (limit 1 s plus the back-off interval in force).
// A plain program (run offscreen); exit status 1 when a figure is over.

#include "SimProcess.h"
#include "app/base/CommSettings.h"
#include "app/base/ToolSettings.h"
#include "app/core/AppContext.h"
#include "app/core/RecordingFileChooser.h"
#include "app/core/RecordingPrompter.h"
#include "app/ui/MainFrame.h"
#include "link/ControllerLink.h"
#include "link/ui/LinkHealthMonitor.h"
#include "link/ui/LinkHealthTexts.h"
#include "motors/MotorWindows.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

constexpr qint64 kNotAnsweringLimitMs = 2000;
constexpr qint64 kLiveAgainBaseLimitMs = 1000;
constexpr int kGiveUpMs = 30000;

// The elapsed milliseconds until done, or -1 after kGiveUpMs.
qint64 TimeUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > kGiveUpMs)
            return -1;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(200);
    }
    return timer.elapsed();
}

bool Report(const char* what, qint64 ms, qint64 limitMs)
{
    const bool passed = ms >= 0 && ms <= limitMs;
    std::printf("%-44s %6lld ms (limit %lld ms) %s\n", what, static_cast<long long>(ms),
                static_cast<long long>(limitMs), passed ? "PASS" : "OVER");
    return passed;
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    if (vektest::CSimProcess::Program().empty()) {
        std::fprintf(stderr, "vek-sim was not built\n");
        return 2;
    }
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("state"));
    vektest::CSimProcess sim(QDir(folder.path()).filePath("state").toStdString(),
                             QDir(folder.path()).filePath("sim.log").toStdString());
    if (!sim.Start({"--motors", "4"})) {
        std::fprintf(stderr, "vek-sim: %s\n", sim.Log().c_str());
        return 2;
    }
    const std::string settingsPath = QDir(folder.path()).filePath("Settings.ini").toStdString();
    CCommSettings comm(settingsPath);
    comm.commType = CControllerLink::kCommTcp;
    comm.ipAddress = "127.0.0.1";
    comm.ipPort = sim.Port();
    CToolSettings tool(settingsPath);
    CRecordingPrompter prompter;
    CRecordingFileChooser chooser;
    CControllerLink link;
    CAppContext context(link, comm, tool, prompter, chooser);
    context.SetMotorCount(4);

    MainFrameOptions options;
    options.profilePath = QDir(folder.path()).filePath("profile.ini");
    AddMotorPanes(options.panes, context);
    auto frame = std::make_unique<CMainFrame>(context, std::move(options));
    CLinkHealthMonitor& health = frame->LinkHealth();
    const auto* state = frame->findChild<QLabel*>(QStringLiteral("LinkState"));
    if (health.State() != ELinkState::Connected || state == nullptr) {
        std::fprintf(stderr, "the application did not connect to vek-sim\n");
        return 2;
    }
    TimeUntil([&] { return health.LastGoodReply().isValid(); });

    sim.Stop();
    const QString notAnswering = LinkStateText(ELinkState::NotAnswering);
    const qint64 untilShown = TimeUntil([&] { return state->text() == notAnswering; });

    if (!sim.Start({"--motors", "4"})) {
        std::fprintf(stderr, "vek-sim did not start again: %s\n", sim.Log().c_str());
        return 2;
    }
    const QDateTime answering = QDateTime::currentDateTime();
    const qint64 backOffMs = health.RetryInterval().count();
    const qint64 untilLive = TimeUntil(
        [&] { return health.State() == ELinkState::Connected && health.LastGoodReply() > answering; });

    bool passed = Report("simulator stopped -> \"not answering\" shown", untilShown, kNotAnsweringLimitMs);
    passed = Report("simulator answering -> live readouts", untilLive, kLiveAgainBaseLimitMs + backOffMs) &&
             passed;
    frame.reset();
    return passed ? 0 : 1;
}
