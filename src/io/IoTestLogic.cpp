/*
 * Runs the loop-back test on a CWorkerThread that calls back into Run. StartTest sets the mode,
 * then starts the worker or resumes a suspended one. Run repeats rounds of the current mode until
 * one of three things happens: a round returns false, CheckPoint returns false, or the destructor
 * clears m_running. Rounds talk to the controller link on the worker thread and report only
 * through signals, keeping separate success and failure counts for each test. A link failure ends
 * the run and posts the error box to the logic's own thread.
 */
#include "io/IoTestLogic.h"

#include "app/core/AppContext.h"
#include "app/core/Prompter.h"
#include "io/IoLog.h"
#include "io/IoTexts.h"
#include "link/ControllerLink.h"

CIOTestLogic::CIOTestLogic(CAppContext& context, QObject* parent) : QObject(parent), m_context(context)
{
    // The worker calls Run on this object.
    m_worker.SetCallback(this);
}

CIOTestLogic::~CIOTestLogic()
{
    // Cleared first so that Run's loop ends at its next test; StopAndWait then blocks until Run
    // has returned, before any member it uses is destroyed.
    m_running = false;
    m_worker.StopAndWait();
}

bool CIOTestLogic::StartTest(Mode mode)
{
    m_running = true;
    m_mode = mode;
    // A live worker is resumed rather than restarted; its loop reads the new mode at its next
    // round.
    if (m_worker.IsRunning()) {
        m_worker.Resume();
        return true;
    }
    if (m_worker.Start()) {
        qCDebug(lcIo) << "loop-back worker started";
        return true;
    }
    // The worker's last error fills the text's %1.
    m_context.Prompter().Show(
        IoTexts().Text(IoText::kErrorTitle),
        IoTexts().Text(IoText::kTestNotStarted).arg(QString::fromStdString(m_worker.LastError())),
        PromptIcon::Error);
    return false;
}

void CIOTestLogic::StopTest()
{
    // Only suspends: the worker stays alive, and a test button resumes it through StartTest.
    m_worker.Suspend();
    emit hintChanged(IoText::kExitTest);
}

uint32_t CIOTestLogic::Run(CWorkerThread& thread)
{
    emit hintChanged(IoText::kTesting);
    bool going = true;
    // The mode is re-read each pass, so switching tests mid-run takes effect without a new worker.
    while (going && thread.CheckPoint() && m_running) {
        switch (m_mode.load()) {
        case Mode::Write:
            going = WriteRound(thread);
            break;
        case Mode::Read:
            going = ReadRound(thread);
            break;
        case Mode::None:
            going = false;
            break;
        }
    }
    qCDebug(lcIo) << "loop-back worker ended";
    // Emitted however the loop ended: a failure, a stop request or the destructor.
    emit finished();
    return 1;
}

bool CIOTestLogic::WriteRound(CWorkerThread& thread)
{
    // The pattern is written first, then 0, each checked on the low extended word; one full round
    // adds two to the write counts.
    if (!WriteAndCompare(thread, kWritePattern, IoText::kHighRight, IoText::kHighError,
                         IoText::kTestOutputSetFailed, IoText::kTestQueryFailed))
        return false;
    // A test button pressed meanwhile: the outer loop takes the new mode.
    if (m_mode.load() != Mode::Write)
        return true;
    return WriteAndCompare(thread, 0, IoText::kLowRight, IoText::kLowError, IoText::kOutputSetFailed,
                           IoText::kQueryFailed);
}

bool CIOTestLogic::WriteAndCompare(CWorkerThread& thread, std::uint32_t pattern, int rightText, int wrongText,
                                   int writeFailedText, int readFailedText)
{
    CControllerLink& link = m_context.Link();
    // A false CheckPoint ends the round quietly, with no message.
    if (!thread.CheckPoint())
        return false;
    if (!link.WriteExtOutputsLow32(pattern)) {
        EndWithMessage(writeFailedText);
        return false;
    }
    // A false Wait means the sleep was cut short, and the round ends without a message.
    if (!Wait(thread))
        return false;
    std::uint32_t value = 0;
    if (!link.ReadExtOutputsLow32(value)) {
        EndWithMessage(readFailedText);
        return false;
    }
    // Reading 0x55555554, for example, adds one failure, writes an error line and a "0x55555554"
    // line, sets the hint to stop, and ends the run.
    if (value != pattern) {
        ++m_writeFail;
        Mismatch(wrongText, value);
        emit countsChanged(m_writeSuccess, m_writeFail);
        emit hintChanged(IoText::kStopTesting);
        return false;
    }
    ++m_writeSuccess;
    emit lineAdded(rightText, {}, kRightColour);
    emit countsChanged(m_writeSuccess, m_writeFail);
    // The delay also follows each match, so a write round waits four delays; at 100 ms that is
    // about 400 ms plus link time.
    return Wait(thread);
}

bool CIOTestLogic::ReadRound(CWorkerThread& thread)
{
    if (!thread.CheckPoint())
        return false;
    std::uint32_t value = 0;
    if (!m_context.Link().ReadExtInputsLow32(value)) {
        EndWithMessage(IoText::kQueryFailed);
        return false;
    }
    // Any other value, even one bit off, ends the read test.
    if (value != kPlugPattern) {
        ++m_readFail;
        Mismatch(IoText::kReadWrong, value);
        emit countsChanged(m_readSuccess, m_readFail);
        emit hintChanged(IoText::kStopTesting);
        return false;
    }
    ++m_readSuccess;
    emit lineAdded(IoText::kReadRight, {}, kRightColour);
    emit countsChanged(m_readSuccess, m_readFail);
    return Wait(thread);
}

bool CIOTestLogic::Wait(CWorkerThread& thread) const
{
    // The delay is loaded each time, so a change from the spin box applies at the next wait.
    return thread.SleepFor(std::chrono::milliseconds(m_delayMs.load()));
}

void CIOTestLogic::Mismatch(int textId, std::uint32_t value)
{
    emit lineAdded(textId, {}, kErrorColour);
    // Lowercase hex without leading zeros: 0 gives "0x0" and 0xAAA9AAA8 gives "0xaaa9aaa8".
    emit lineAdded(IoText::kReturnValue, QStringLiteral("0x%1").arg(value, 0, 16), kValueColour);
}

void CIOTestLogic::EndWithMessage(int textId)
{
    emit hintChanged(IoText::kStopTesting);
    // Shown from the window's thread, so that closing the window never
    // waits for a box the worker is stuck in.
    QMetaObject::invokeMethod(
        this, [this, textId] { ShowMessage(textId); }, Qt::QueuedConnection);
}

void CIOTestLogic::ShowMessage(int textId) const
{
    m_context.Prompter().Show(IoTexts().Text(IoText::kErrorTitle), IoTexts().Text(textId), PromptIcon::Error);
}
