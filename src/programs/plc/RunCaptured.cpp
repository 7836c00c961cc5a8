#include "programs/plc/RunCaptured.h"

#include "app/core/Prompter.h"
#include "programs/list/ProgramListTexts.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

constexpr int kPollMs = 20;

} // namespace

QByteArray RunCaptured(const QString& program, const QStringList& arguments, IPrompter& prompter)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted()) {
        prompter.Show(ProgramCaption(), ProgramListTexts().Text(ListText::kCreateProcessFailed),
                      PromptIcon::Information);
        return {};
    }
    QByteArray output;
    while (!process.waitForFinished(kPollMs)) {
        output += process.readAll();
        if (process.state() == QProcess::NotRunning)
            break;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    output += process.readAll();
    return output;
}
