/*
 * Starts the program. It builds CVerUdaApp with message-box prompts, a dialog file chooser and the
 * subsystem's panes and window registration. The event loop runs only when Startup succeeds;
 * otherwise the process ends with the application's exit code.
 */
#include "SubsystemWindows.h"
#include "app/ui/DialogFileChooser.h"
#include "app/ui/MessageBoxPrompter.h"
#include "app/ui/VerUdaApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VerUda"));
    QApplication::setDesktopFileName(QStringLiteral("VerUda.AppID.NoVersion"));
    // The application ends with its main window, also while tool windows of
    // their own are open.
    QApplication::setQuitOnLastWindowClosed(false);

    CMessageBoxPrompter prompter;
    CDialogFileChooser fileChooser;
    VerUdaAppOptions options;
    options.panes = SubsystemPanes;
    options.registerWindows = RegisterSubsystemWindows;
    CVerUdaApp veruda(prompter, fileChooser, std::move(options));
    // Reading a syntax file needs the main window; before one exists, the reader reports false.
    veruda.SetSyntaxFileReader([&veruda](const std::string& path) {
        return veruda.MainFrame() != nullptr && ReadSubsystemSyntaxFile(*veruda.MainFrame(), path);
    });
    if (!veruda.Startup())
        return veruda.ExitCode();
    return QApplication::exec();
}
