#pragma once

#include "programs/list/PlcState.h"

#include <QString>
#include <string>

class IDocumentHost;
class IFileChooser;
class IPrompter;

// Opens cplc.cc or cplc.h in an editor the way the program list and the
// PLC "Open" command do: from the PLC code folder until that fails once and
// the user picks a file instead; from then on the picked file.
class CPlcFileOpener
{
public:
    CPlcFileOpener(IDocumentHost& documents, IFileChooser& chooser, IPrompter& prompter, PlcState& state)
        : m_documents(documents), m_chooser(chooser), m_prompter(prompter), m_state(state)
    {
    }

    // filter: the file chooser's filter (Qt form). Returns whether a file
    // was opened.
    bool Open(PlcFile file, const std::string& codeFolder, const QString& filter);

private:
    bool AskForFile(PlcFile file, PlcFileEntry& entry, const QString& filter);

    IDocumentHost& m_documents;
    IFileChooser& m_chooser;
    IPrompter& m_prompter;
    PlcState& m_state;
};
