/*
 * Opens a PLC source in an editor. At first it tries the code folder and, if that fails, asks the
 * user for a file. The picked path is stored in the shared PlcState entry, and later opens go
 * straight to that path.
 */
#include "programs/list/PlcFileOpener.h"

#include "app/core/FileChooser.h"
#include "app/core/Prompter.h"
#include "programs/list/DocumentHost.h"
#include "programs/list/ProgramListTexts.h"

#include <filesystem>

namespace {

constexpr int kNoSourcePath = 31125;
constexpr int kNoHeaderPath = 31126;

} // namespace

bool CPlcFileOpener::Open(PlcFile file, const std::string& codeFolder, const QString& filter)
{
    PlcFileEntry& entry = m_state.files.Entry(file);
    // Once a file has been picked, its stored path is opened without asking again, even when
    // opening it fails.
    if (!entry.firstOpen)
        return m_documents.OpenPlcDocument(QString::fromStdString(entry.chosenPath), file);
    const std::filesystem::path inFolder = std::filesystem::path(codeFolder) / PlcFileName(file);
    if (m_documents.OpenPlcDocument(QString::fromStdString(inFolder.string()), file)) {
        // A successful open from the folder marks the sources as known but leaves firstOpen set,
        // so the folder is tried again next time.
        m_state.filesKnown = true;
        return true;
    }
    return AskForFile(file, entry, filter);
}

bool CPlcFileOpener::AskForFile(PlcFile file, PlcFileEntry& entry, const QString& filter)
{
    const QString chosen = m_chooser.OpenFile(QString::fromLatin1(PlcFileName(file)), QString(), filter);
    // The chosen path is stored even when the chooser was cancelled. firstOpen stays true then, so
    // the next open retries the folder.
    entry.chosenPath = chosen.toStdString();
    if (chosen.isEmpty()) {
        const int text = file == PlcFile::Source ? kNoSourcePath : kNoHeaderPath;
        m_prompter.Show(ProgramCaption(), ProgramListTexts().Text(text), PromptIcon::Warning);
        return false;
    }
    entry.firstOpen = false;
    return m_documents.OpenPlcDocument(chosen, file);
}
