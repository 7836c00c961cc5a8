#pragma once

#include "app/base/CommSettings.h"

#include <QByteArray>
#include <functional>
#include <string>

class CAppContext;
class IDocumentHost;
struct PlcState;
struct RunResult;

// The PLC panel's "Open" and "Compile": opens the two PLC sources and builds
// libcplc.so from them with the cross compiler of the compiler folder,
// reporting in the output window. Keeps the main window's copy of the PLC
// folders, read when made and again at the start of every build.
class CPlcBuild
{
public:
    CPlcBuild(CAppContext& context, IDocumentHost& documents, PlcState& plc);

    // The wait between the compiler's end and the check for the library
    // (3000 ms, the window painting meanwhile); tests shorten it.
    std::function<void(int milliseconds)> wait;

    // A compiler that hangs is stopped after this long, and only this much
    // of what it prints is kept in the output window; tests shorten both.
    int timeLimitMs = 120000;
    qsizetype maxOutputBytes = 1024 * 1024;
    // Asked while the compiler runs (the window shows its Cancel); true
    // stops the build. A caller that sets it keeps input to the rest of the
    // application blocked itself, with a modal Cancel.
    std::function<bool()> cancelled;

    // "Open": cplc.cc, then cplc.h.
    void OpenSources();
    // "Compile": saves the sources' editors first.
    void Build();

    // A compiler folder holds a "bin" folder with an executable whose name
    // contains "g++"; otherwise a warning (33427 without the folder, 33428
    // without the compiler) and false.
    bool CheckCompiler(const std::string& compilerFolder);

    const std::string& CompilerFolder() const { return m_settings.plcCompilerPath; }
    const std::string& CodeFolder() const { return m_settings.plcSourcePath; }

private:
    void ReadSettings();
    // Saves every editor of the two sources in the code folder that holds
    // unsaved edits, so that the build is of what the editors show; false,
    // with the reason in the output window, when one cannot be saved.
    bool SaveShownSources();
    void WriteBuildScript(const std::string& path);
    void ReportResult(const QByteArray& output);
    void ReportStopped(const RunResult& run);
    void Append(const QString& text, uint32_t colour);

    CAppContext& m_context;
    IDocumentHost& m_documents;
    PlcState& m_plc;
    CCommSettings m_settings;
};

// A PLC folder of the settings; a relative one is read against the
// executable's folder.
std::string ResolvedPlcFolder(const std::string& folder);
