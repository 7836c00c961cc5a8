// vek-sim: the virtual VEK controller.
#include "sim/ServerOptions.h"
#include "sim/ServoThread.h"
#include "sim/SimController.h"
#include "sim/SimServer.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Points at the server only while it runs, so the signal handler can reach it.
sim::CSimServer* g_server = nullptr;

extern "C" void OnStopSignal(int)
{
    if (g_server != nullptr) {
        g_server->Stop();
    }
}

void InstallSignalHandlers()
{
    struct sigaction action
    {
    };
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // SIGTERM and SIGINT ask the server to stop, so Run returns and main exits normally.
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    struct sigaction ignore
    {
    };
    ignore.sa_handler = SIG_IGN;
    // Ignoring SIGPIPE turns a write to a closed connection into an error instead of ending the
    // process.
    sigaction(SIGPIPE, &ignore, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    sim::CServerOptions options;
    std::string error;
    if (!sim::ParseServerOptions(arguments, options, error)) {
        std::cerr << "vek-sim: " << error << "\n\n" << sim::ServerUsage();
        // Bad options exit with 2 and print the usage. A state folder or server that fails exits
        // with 1.
        return 2;
    }
    if (options.help) {
        std::cout << sim::ServerUsage();
        return 0;
    }

    sim::CStateFolder folder(options.stateFolder);
    if (!folder.Prepare(error)) {
        std::cerr << "vek-sim: " << error << "\n";
        return 1;
    }
    sim::CSimController controller(options.identity, std::move(folder), options.coreDumpPath);
    // A saved state that does not load is reported, and the simulator starts anyway.
    if (!controller.LoadSavedState(error)) {
        std::cerr << "vek-sim: saved state not loaded: " << error << "\n";
    }

    // The servo period, travel and I/O wiring are set before the servo thread starts.
    controller.Motion().SetPeriodMs(options.servoMs);
    controller.Motion().SetTravel(options.travel);
    controller.WireIo(options.io);
    sim::CServoThread servo(controller.Motion());
    servo.Start();

    sim::CSimServer server(controller, options);
    if (!server.Start(error)) {
        std::cerr << "vek-sim: " << error << "\n";
        return 1;
    }
    // The pointer is set before the handlers are installed, so a handled signal always finds the
    // server.
    g_server = &server;
    InstallSignalHandlers();

    std::cout << "vek-sim listening on " << options.bindAddress << ":" << server.Port() << "\n";
    if (options.pty) {
        std::cout << "vek-sim pty " << server.PtyPath() << "\n";
    }
    if (!options.localPath.empty()) {
        std::cout << "vek-sim local " << options.localPath << "\n";
    }
    // Flushed so that a reader on a pipe sees these lines before Run blocks.
    std::cout.flush();

    server.Run();
    g_server = nullptr;
    return 0;
}
