#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

class QProcess;

// The archiver that packs the collected log files into a zip archive: the
// command-line 7-Zip, "7za". It is started directly with an argument list,
// never through a shell, so no character of a folder or file name is
// interpreted; "-spd" turns off its own wildcard matching and "--" ends its
// switches, so a name with '*', '?', a leading '-' or '@' is taken as it
// stands. Each file is stored under its own name, without its folder.
class CLogArchiver
{
public:
    // The archiver beside the executable, else "7za" on the system's search
    // path; empty when there is none.
    static QString Locate();

    explicit CLogArchiver(QString program) : m_program(std::move(program)) {}

    const QString& Program() const { return m_program; }
    // The arguments that add `files` to `archive`.
    static QStringList Arguments(const QString& archive, const QStringList& files);
    // Starts the archiver in `workingDirectory` without waiting for it to
    // end, so that its exit can be followed; null when it could not be
    // started.
    std::unique_ptr<QProcess> Start(const QString& archive, const QStringList& files,
                                    const QString& workingDirectory) const;

private:
    QString m_program;
};
