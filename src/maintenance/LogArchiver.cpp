#include "maintenance/LogArchiver.h"

#include "app/base/ExePath.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

QString CLogArchiver::Locate()
{
    const QFileInfo beside(QString::fromStdString(MakeExePath("7za")));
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

bool CLogArchiver::StartDetached(const QString& archive, const QStringList& files,
                                 const QString& workingDirectory) const
{
    if (m_program.isEmpty())
        return false;
    QProcess process;
    process.setProgram(m_program);
    process.setArguments(Arguments(archive, files));
    process.setWorkingDirectory(workingDirectory);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}
