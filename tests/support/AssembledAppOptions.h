#pragma once

#include "SubsystemWindows.h"
#include "app/ui/VerUdaApp.h"

#include <QDir>
#include <QString>

// Options for the whole application as the executable assembles it, with
// every file it writes (settings, lock, socket, profile) kept in one folder
// of the test's own.
inline VerUdaAppOptions AssembledAppOptions(const QString& folder)
{
    const auto path = [&folder](const char* name) { return QDir(folder).filePath(name).toStdString(); };
    VerUdaAppOptions options;
    options.settingsPath = path("Settings.ini");
    options.installFolder = folder.toStdString();
    options.lockPath = path("veruda.lock");
    options.socketPath = path("veruda.sock");
    options.profilePath = QString::fromStdString(path("profile.ini"));
    options.panes = SubsystemPanes;
    options.registerWindows = RegisterSubsystemWindows;
    return options;
}
