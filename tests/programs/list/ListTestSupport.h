/*
 * Holds fakes and helpers for the program list tests. FakeDocuments plays the editor host: its
 * editors are a vector whose front is the active one; activating rotates an editor to the front,
 * new and opened editors go in at the front, and the paths it opened, saved and reloaded are
 * recorded for the tests to check. Saving and reloading find an editor by the absolute form of its
 * path, so only editors opened from a file take part. RecordingProgress records each progress
 * call, and ListContext points the PLC source and compiler folders into the test's folder and
 * records the output window.
 */
#pragma once

#include "programs/download/ProgressDisplay.h"
#include "programs/list/DocumentHost.h"
#include "support/RecordingLog.h"
#include "support/TestAppContext.h"
#include "tests/link/LinkTestSupport.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Declared first because FakeDocuments uses them before their definitions at the end.
inline std::string ReadFile(const std::filesystem::path& path);
inline void WriteFile(const std::filesystem::path& path, const std::string& bytes);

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
        QString path;          // the file it shows, if any
        bool modified = false; // edits not saved yet
    };

    // With ignoreMarker only a last "*" is chopped before comparing. The match moves to the front
    // while the others keep their order: with A, B, C, activating C gives C, A, B.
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
    // Changes the front editor's text but not its modified flag.
    void SetActiveBytes(const std::string& bytes) override { editors.front().text = bytes; }
    void NewEditor(const QString& title, const std::string& bytes, int caretLine) override
    {
        // No path is set, so Find never returns an editor made here.
        editors.insert(editors.begin(), Editor{title, bytes, caretLine, {}});
    }
    bool OpenPlcDocument(const QString& path, PlcFile file) override
    {
        // Every requested path is recorded, unreadable ones too; an unreadable path gives false
        // and no editor.
        opened.push_back(path);
        if (!QFileInfo(path).isReadable())
            return false;
        Editor editor{QFileInfo(path).fileName(), ReadFile(path.toStdString()), 0, file};
        editor.path = path;
        editors.insert(editors.begin(), std::move(editor));
        return true;
    }
    std::optional<std::string> ActiveBytes() const override
    {
        if (editors.empty())
            return std::nullopt;
        return editors.front().text;
    }

    // Nothing to save counts as success: no editor for the path, or one without edits. When
    // failSaves is set the editor keeps its edits and the path is not recorded.
    bool SaveIfModified(const QString& path) override
    {
        Editor* editor = Find(path);
        if (editor == nullptr || !editor->modified)
            return true;
        if (failSaves)
            return false;
        WriteFile(path.toStdString(), editor->text);
        editor->modified = false;
        saved.push_back(path);
        return true;
    }
    void ReloadFromFile(const QString& path) override
    {
        // Paths with no editor are ignored; a found editor takes the file's bytes and loses its
        // modified flag.
        if (Editor* editor = Find(path)) {
            editor->text = ReadFile(path.toStdString());
            editor->modified = false;
            reloaded.push_back(path);
        }
    }

    Editor* Find(const QString& path)
    {
        for (Editor& editor : editors)
            if (!editor.path.isEmpty() &&
                QFileInfo(editor.path).absoluteFilePath() == QFileInfo(path).absoluteFilePath())
                return &editor;
        return nullptr;
    }

    std::vector<Editor> editors;
    std::vector<QString> opened;
    std::vector<QString> saved;
    std::vector<QString> reloaded;
    bool failSaves = false; // every save of a modified editor fails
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
    // Missing parent folders are made, so a test can write into folders that do not exist yet.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads every byte, zeros included; a file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The application's side around a link, with the PLC code and compiler
// folders in the test's folder and the output window recorded.
class ListContext : public CTestAppContext
{
public:
    explicit ListContext(CControllerLink& link) : CTestAppContext(link)
    {
        comm.plcSourcePath = Folder("Plcprog");
        comm.plcCompilerPath = Folder("Compiler/arm-linux-gnueabihf");
        // The folder settings are written before any test runs, after both paths have been set.
        comm.Write();
        context.SetOutputLog(&log);
    }

    std::string Folder(const std::string& name) const { return Path(name); }

    // Takes the output window's lines, as set on the context in the constructor.
    RecordingLog log;
};
