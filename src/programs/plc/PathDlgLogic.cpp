/*
 * Holds the two PLC folder strings for the path dialog. Load fills them from a fresh copy of the
 * application's settings read from file. Each chooser replaces its folder only when one is chosen.
 * Save writes both folders and, only when the write succeeds, copies them into the application's
 * settings.
 */
#include "programs/plc/PathDlgLogic.h"

#include "app/core/AppContext.h"
#include "app/core/FileChooser.h"
#include "app/core/Prompter.h"
#include "programs/list/ProgramListTexts.h"

namespace {

constexpr int kLoadFailed = 57368;
constexpr int kSaved = 31059;
constexpr int kSaveFailed = 31019;

QString Text(int id)
{
    return ProgramListTexts().Text(id);
}

void ChooseInto(IFileChooser& chooser, const QString& title, QString& folder)
{
    // An empty result leaves the folder as it was.
    const QString chosen = chooser.ChooseFolder(title, folder);
    if (!chosen.isEmpty())
        folder = chosen;
}

} // namespace

CPathDlgLogic::CPathDlgLogic(CAppContext& context) : m_context(context), m_settings(context.CommSettings())
{
}

void CPathDlgLogic::Load()
{
    // Reset to the application's values first, so a failed Read leaves those values in the edits
    // rather than stale ones.
    m_settings = m_context.CommSettings();
    if (!m_settings.Read())
        m_context.Prompter().Show(ProgramCaption(), Text(kLoadFailed), PromptIcon::Information);
    compilerFolder = QString::fromStdString(m_settings.plcCompilerPath);
    codeFolder = QString::fromStdString(m_settings.plcSourcePath);
}

void CPathDlgLogic::ChooseCompilerFolder()
{
    // The browser's titles are the same in both languages.
    ChooseInto(m_context.FileChooser(), QStringLiteral("选择编译器路径"), compilerFolder);
}

void CPathDlgLogic::ChooseCodeFolder()
{
    ChooseInto(m_context.FileChooser(), QStringLiteral("选择Code路径"), codeFolder);
}

bool CPathDlgLogic::Save()
{
    m_settings.plcCompilerPath = compilerFolder.toStdString();
    m_settings.plcSourcePath = codeFolder.toStdString();
    const bool saved = m_settings.Write();
    if (saved) {
        CCommSettings& application = m_context.CommSettings();
        application.plcCompilerPath = m_settings.plcCompilerPath;
        application.plcSourcePath = m_settings.plcSourcePath;
    }
    // The prompt is shown either way: information on success, a warning on failure.
    m_context.Prompter().Show(ProgramCaption(), Text(saved ? kSaved : kSaveFailed),
                              saved ? PromptIcon::Information : PromptIcon::Warning);
    return saved;
}
