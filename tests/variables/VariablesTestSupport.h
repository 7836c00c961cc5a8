#pragma once

#include "app/base/CommSettings.h"
#include "app/base/ToolSettings.h"
#include "app/core/AppContext.h"
#include "app/core/RecordingFileChooser.h"
#include "app/core/RecordingPrompter.h"
#include "tests/link/LinkTestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <string>

// What a window receives from the main window, around a given link; the
// settings records point into a folder of the test's own.
class VariablesTestContext
{
public:
    explicit VariablesTestContext(CControllerLink& link)
        : m_context(link, m_comm, m_tool, m_prompter, m_chooser)
    {
    }

    CAppContext& Get() { return m_context; }
    std::string Path(const char* name) const { return QDir(m_dir.path()).filePath(name).toStdString(); }

private:
    QTemporaryDir m_dir;
    CCommSettings m_comm{QDir(m_dir.path()).filePath("Settings.ini").toStdString()};
    CToolSettings m_tool{QDir(m_dir.path()).filePath("Settings.ini").toStdString()};
    CRecordingPrompter m_prompter;
    CRecordingFileChooser m_chooser;
    CAppContext m_context;
};

// Writes a database of the test's own from SQL; false on any error.
inline bool MakeParamDb(const std::string& path, const char* sql)
{
    sqlite3* db = nullptr;
    bool made = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return made;
}

// The command a value read sends, as the scripted library records it.
inline std::string ReadCall(const std::string& name)
{
    return "vek_get_response(1,\"" + name + "\",64)";
}

inline std::string WriteCall(const std::string& assignment)
{
    return "vek_get_response(1,\"" + assignment + "\",255)";
}
