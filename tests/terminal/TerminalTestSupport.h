#pragma once

#include "app/base/CommSettings.h"
#include "app/base/ToolSettings.h"
#include "app/core/AppContext.h"
#include "app/core/RecordingFileChooser.h"
#include "app/core/RecordingPrompter.h"
#include "app/core/Rgb.h"
#include "tests/link/LinkTestSupport.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>

// A transcript line as the tests compare it.
struct ShownLine
{
    QString text;
    Rgb colour;

    bool operator==(const ShownLine&) const = default;
};

inline void PrintTo(const ShownLine& line, std::ostream* out)
{
    char colour[16];
    std::snprintf(colour, sizeof colour, "#%06X", static_cast<unsigned>(line.colour));
    *out << '"' << line.text.toStdString() << "\" " << colour;
}

// A config.ini of the test's own, so that tests neither read nor write the
// one beside the executable.
class TemporaryConfig
{
public:
    std::string Path() const { return QDir(m_dir.path()).filePath("config.ini").toStdString(); }

    void Write(const std::string& contents) const { std::ofstream(Path(), std::ios::binary) << contents; }

    std::string Read() const
    {
        std::ifstream in(Path(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    QTemporaryDir m_dir;
};

// What a pane receives from the main window, around a given link; the
// settings records point into a folder of the test's own.
class TestContext
{
public:
    explicit TestContext(CControllerLink& link) : m_context(link, m_comm, m_tool, m_prompter, m_chooser) {}

    CAppContext& Get() { return m_context; }

private:
    QTemporaryDir m_dir;
    CCommSettings m_comm{QDir(m_dir.path()).filePath("Settings.ini").toStdString()};
    CToolSettings m_tool{QDir(m_dir.path()).filePath("Settings.ini").toStdString()};
    CRecordingPrompter m_prompter;
    CRecordingFileChooser m_chooser;
    CAppContext m_context;
};
