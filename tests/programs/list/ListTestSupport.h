#pragma once

#include "app/base/CommSettings.h"
#include "app/base/ToolSettings.h"
#include "app/core/AppContext.h"
#include "app/core/OutputLog.h"
#include "app/core/RecordingFileChooser.h"
#include "app/core/RecordingPrompter.h"
#include "programs/download/ProgressDisplay.h"
#include "programs/list/DocumentHost.h"
#include "tests/link/LinkTestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Editors as a list of titled texts (the bytes they hold), the first the
// active one.
class FakeDocuments : public IDocumentHost
{
public:
    struct Editor
    {
        Editor(QString title_, std::string text_, int caretLine_ = 0, std::optional<PlcFile> plcFile_ = {})
            : title(std::move(title_)), text(std::move(text_)), caretLine(caretLine_), plcFile(plcFile_)
        {
        }

        QString title;
        std::string text;
        int caretLine = 0;
        std::optional<PlcFile> plcFile;
    };

    bool ActivateEditor(const QString& title, bool ignoreMarker) override
    {
        for (size_t at = 0; at < editors.size(); ++at) {
            QString candidate = editors[at].title;
            if (ignoreMarker && candidate.endsWith(QLatin1Char('*')))
                candidate.chop(1);
            if (candidate == title) {
                std::rotate(editors.begin(), editors.begin() + static_cast<std::ptrdiff_t>(at),
                            editors.begin() + static_cast<std::ptrdiff_t>(at) + 1);
                return true;
            }
        }
        return false;
    }
    void SetActiveBytes(const std::string& bytes) override { editors.front().text = bytes; }
    void NewEditor(const QString& title, const std::string& bytes, int caretLine) override
    {
        editors.insert(editors.begin(), Editor{title, bytes, caretLine, {}});
    }
    bool OpenPlcDocument(const QString& path, PlcFile file) override
    {
        opened.push_back(path);
        if (!QFileInfo(path).isReadable())
            return false;
        editors.insert(editors.begin(), Editor{QFileInfo(path).fileName(), {}, 0, file});
        return true;
    }
    std::optional<std::string> ActiveBytes() const override
    {
        if (editors.empty())
            return std::nullopt;
        return editors.front().text;
    }

    std::vector<Editor> editors;
    std::vector<QString> opened;
};

struct LoggedLine
{
    QString text;
    Rgb colour;
    bool operator==(const LoggedLine&) const = default;
};

inline void PrintTo(const LoggedLine& line, std::ostream* out)
{
    *out << '"' << line.text.toStdString() << "\" #" << std::hex << line.colour;
}

class RecordingLog : public IOutputLog
{
public:
    void AppendOutput(const QString& text, Rgb colour) override { lines.push_back({text, colour}); }
    void ClearOutput() override
    {
        lines.clear();
        ++clears;
    }
    QString AllText() const
    {
        QString all;
        for (const LoggedLine& line : lines)
            all += line.text;
        return all;
    }

    std::vector<LoggedLine> lines;
    int clears = 0;
};

class RecordingProgress : public IProgressDisplay
{
public:
    void ShowProgress(int position) override { steps.push_back(position); }
    void HideProgress() override { steps.push_back(-1); }
    std::vector<int> steps; // -1: hidden
};

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The application's side around a link: settings in a folder of the test's
// own (with the PLC code folder there), recording prompter, chooser and log.
class ListContext
{
public:
    explicit ListContext(CControllerLink& link) : context(link, comm, tool, prompter, chooser)
    {
        comm.plcSourcePath = Folder("Plcprog");
        comm.plcCompilerPath = Folder("Compiler/arm-linux-gnueabihf");
        comm.Write();
        context.SetOutputLog(&log);
    }

    std::string Folder(const std::string& name) const
    {
        return (std::filesystem::path(dir.path().toStdString()) / name).string();
    }

    QTemporaryDir dir;
    CCommSettings comm{QDir(dir.path()).filePath("Settings.ini").toStdString()};
    CToolSettings tool{QDir(dir.path()).filePath("Settings.ini").toStdString()};
    CRecordingPrompter prompter;
    CRecordingFileChooser chooser;
    RecordingLog log;
    CAppContext context;
};
