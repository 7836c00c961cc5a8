#pragma once

#include "app/base/CommSettings.h"
#include "app/base/ToolSettings.h"
#include "app/core/AppContext.h"
#include "app/core/RecordingFileChooser.h"
#include "app/core/RecordingPrompter.h"

#include <QDir>
#include <QTemporaryDir>
#include <string>

class CControllerLink;

// What the main window hands its windows, around a link of the test's own:
// both settings records share one Settings.ini in a folder the test owns (so
// no test reads or writes the one beside the executable), and the prompter and
// the file chooser record instead of asking. Tests reach into the pieces to
// script answers and check what was shown or written.
class CTestAppContext
{
public:
    explicit CTestAppContext(CControllerLink& link) : context(link, comm, tool, prompter, chooser) {}

    CTestAppContext(const CTestAppContext&) = delete;
    CTestAppContext& operator=(const CTestAppContext&) = delete;

    CAppContext& Get() { return context; }
    CRecordingPrompter& Prompter() { return prompter; }

    // A file or folder in the test's own folder.
    std::string Path(const std::string& name) const
    {
        return QDir(folder.path()).filePath(QString::fromStdString(name)).toStdString();
    }
    std::string SettingsPath() const { return Path("Settings.ini"); }

    QTemporaryDir folder;
    CCommSettings comm{SettingsPath()};
    CToolSettings tool{SettingsPath()};
    CRecordingPrompter prompter;
    CRecordingFileChooser chooser;
    CAppContext context;
};
