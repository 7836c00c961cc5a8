#include "maintenance/LogArchiver.h"

#include "app/base/ExePath.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

QString CLogArchiver::Locate()
{
    const QFileInfo beside(QString::fromStdString(MakeExePath("7za")));
    // A file beside the executable that is not executable falls through to the search path.
    if (beside.isFile() && beside.isExecutable())
        return beside.absoluteFilePath();
    return QStandardPaths::findExecutable(QStringLiteral("7za"));
}

QStringList CLogArchiver::Arguments(const QString& archive, const QStringList& files)
{
    QStringList arguments{QStringLiteral("a"), QStringLiteral("-spd"), QStringLiteral("--"), archive};
    arguments += files;
    return arguments;
}

std::unique_ptr<QProcess> CLogArchiver::Start(const QString& archive, const QStringList& files,
                                              const QString& workingDirectory) const
{
    if (m_program.isEmpty())
        return nullptr;
    auto process = std::make_unique<QProcess>();
    process->setProgram(m_program);
    process->setArguments(Arguments(archive, files));
    process->setWorkingDirectory(workingDirectory);
    // The archiver reads nothing and writes nowhere; only its exit code is left to follow.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    // Only the start is waited for: a failure to start shows at once.
    if (!process->waitForStarted())
        return nullptr;
    return process;
}
