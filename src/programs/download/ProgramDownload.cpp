/*
 * Sends programs to the controller over the link, holding the PLC busy guard for the whole
 * transfer. DownloadMotionProgram takes the active document's bytes, pads them with as many zero
 * bytes, and sends them as one data block. DownloadPlcLibrary sends the library file named in the
 * PLC state. On success both go through ShowDone's timed progress steps, and only the motion
 * program then uploads the configuration again and reparses the motion node. Failures are written
 * to the output log.
 */
#include "programs/download/ProgramDownload.h"

#include "app/core/AppContext.h"
#include "app/core/OutputLog.h"
#include "app/core/Prompter.h"
#include "app/core/PumpMessages.h"
#include "link/ControllerLink.h"
#include "programs/download/ProgressDisplay.h"
#include "programs/list/DocumentHost.h"
#include "programs/list/PlcState.h"
#include "programs/list/ProgramListTexts.h"
#include "programs/list/TreeDlgLogic.h"

#include <climits>

namespace {

constexpr int kDownloadFailed = 31127;
constexpr int kDownloadSucceeded = 31128;
constexpr int kNoEditor = 31129;
constexpr int kEmptyProgram = 31130;
constexpr int kListNotUpdated = 31131;
constexpr int kAfterSuccessMs = 500;
constexpr int kAfterFullMs = 100;

QString Text(int id)
{
    return ProgramListTexts().Text(id);
}

} // namespace

// For example, "AB" becomes 'A', 'B', 0, 0, four bytes long. The size passed to append is the one
// before appending, which doubles the length.
QByteArray MotionProgramBlock(std::string_view text)
{
    QByteArray block(text.data(), static_cast<qsizetype>(text.size()));
    block.append(block.size(), '\0');
    return block;
}

// wait starts as PumpMessagesFor, and showOutput starts empty.
CProgramDownload::CProgramDownload(CAppContext& context, IDocumentHost& documents, CTreeDlgLogic& list,
                                   PlcState& plc, IProgressDisplay& progress, std::string uploadPath)
    : wait(PumpMessagesFor), m_context(context), m_documents(documents), m_list(list), m_plc(plc),
      m_progress(progress), m_uploadPath(std::move(uploadPath))
{
}

void CProgramDownload::Append(const QString& text, uint32_t colour)
{
    if (IOutputLog* log = m_context.OutputLog())
        log->AppendOutput(text, colour);
}

void CProgramDownload::ShowDone(bool reupload)
{
    m_progress.ShowProgress(50);
    Append(Text(kDownloadSucceeded), IOutputLog::kProgress);
    // wait can be set empty, and then the pauses are skipped.
    if (wait)
        wait(kAfterSuccessMs);
    m_progress.ShowProgress(100);
    if (wait)
        wait(kAfterFullMs);
    if (reupload) {
        // A failed upload only gives a warning. The file at m_uploadPath is parsed into the motion
        // node either way.
        if (!m_context.Link().UploadFile(m_uploadPath.c_str(), 0, nullptr, nullptr))
            m_context.Prompter().Show(ProgramCaption(), Text(kListNotUpdated), PromptIcon::Warning);
        m_list.ParseProgramFile(m_uploadPath, m_list.MotionNode());
    }
    // Each call to ShowDone ends with the bar at 0, and its caller then hides it.
    m_progress.ShowProgress(0);
}

void CProgramDownload::DownloadMotionProgram()
{
    // The guard lives until the function returns. If another operation holds the PLC, nothing is
    // done at all.
    const CPlcBusy busy(m_plc);
    if (!busy.Acquired())
        return;
    if (IOutputLog* log = m_context.OutputLog())
        log->ClearOutput();
    if (showOutput)
        showOutput();
    m_progress.ShowProgress(0);
    const std::optional<std::string> text = m_documents.ActiveBytes();
    // No active document gives the "no editor" warning, and an empty one gives the "empty program"
    // warning.
    if (!text || text->empty()) {
        m_context.Prompter().Show(ProgramCaption(), Text(text ? kEmptyProgram : kNoEditor),
                                  PromptIcon::Warning);
        m_progress.HideProgress();
        return;
    }
    const QByteArray block = MotionProgramBlock(*text);
    // The library takes a length of int: a block beyond that is refused as
    // a failed transfer rather than cut short.
    const bool sent = block.size() <= INT_MAX &&
                      m_context.Link().DownloadData(block.constData(), static_cast<int32_t>(block.size()));
    if (sent)
        ShowDone(true);
    else
        Append(Text(kDownloadFailed), IOutputLog::kFailure);
    m_progress.HideProgress();
}

void CProgramDownload::DownloadPlcLibrary()
{
    const CPlcBusy busy(m_plc);
    if (!busy.Acquired())
        return;
    m_progress.ShowProgress(0);
    // DownloadFile is given the library path from the PLC state, with null for its last two
    // arguments.
    if (m_context.Link().DownloadFile(m_plc.libraryPath.c_str(), nullptr, nullptr))
        ShowDone(false);
    else
        Append(Text(kDownloadFailed), IOutputLog::kFailure);
    m_progress.HideProgress();
}
