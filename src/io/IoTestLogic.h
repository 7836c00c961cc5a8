#pragma once

#include "app/base/ThreadCallback.h"
#include "app/base/WorkerThread.h"
#include "app/core/Rgb.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <chrono>
#include <cstdint>

class CAppContext;

// "Extend I/O test Window": a loop-back test of the low extended word on a
// worker thread. The write test writes 0x55555555 and 0 to the low extended
// outputs and reads each back; the read test expects the low extended
// inputs to read 0xAAA9AAA9, which the test plug wires them to. Each test
// repeats until it fails or the other one is chosen; "Stop" suspends the
// worker where it is, and a test button lets the same worker go on.
//
// The worker never touches the window: transcript lines, the hint, the
// counts and failures reach the window's thread as queued signals carrying
// string ids, and the delay it waits is a single value the window keeps up
// to date.
class CIOTestLogic : public QObject, public IThreadCallback
{
    Q_OBJECT

public:
    static constexpr std::uint32_t kWritePattern = 0x55555555u;
    static constexpr std::uint32_t kPlugPattern = 0xAAA9AAA9u;
    static constexpr int kDefaultDelayMs = 100;
    static constexpr Rgb kRightColour = MakeRgb(0, 255, 255);
    static constexpr Rgb kErrorColour = MakeRgb(255, 0, 0);
    static constexpr Rgb kValueColour = MakeRgb(255, 0, 255);

    enum class Mode : std::uint8_t
    {
        None,
        Write,
        Read,
    };

    explicit CIOTestLogic(CAppContext& context, QObject* parent = nullptr);
    ~CIOTestLogic() override;

    // Chooses the test and starts the worker, or lets a suspended one go
    // on. False, with a message, when the worker could not be started.
    bool StartWriteTest() { return StartTest(Mode::Write); }
    bool StartReadTest() { return StartTest(Mode::Read); }
    // Suspends the worker where it is.
    void StopTest();

    void SetDelayMs(int delay) { m_delayMs.store(delay < 0 ? 0 : delay); }
    int DelayMs() const { return m_delayMs.load(); }
    Mode CurrentMode() const { return m_mode.load(); }
    bool IsRunning() const { return m_worker.IsRunning(); }
    bool IsSuspended() const { return m_worker.IsSuspended(); }
    int WriteSuccesses() const { return m_writeSuccess.load(); }
    int WriteFailures() const { return m_writeFail.load(); }
    int ReadSuccesses() const { return m_readSuccess.load(); }
    int ReadFailures() const { return m_readFail.load(); }

    uint32_t Run(CWorkerThread& thread) override;

signals:
    // A transcript line: the text with the id (0 for none) followed by tail.
    void lineAdded(int textId, const QString& tail, quint32 colour);
    void hintChanged(int textId);
    void countsChanged(int successes, int failures);
    // The worker has ended.
    void finished();

private:
    bool StartTest(Mode mode);
    // One round of each test; false when the test ends.
    bool WriteRound(CWorkerThread& thread);
    bool ReadRound(CWorkerThread& thread);
    // Writes the pattern, waits and reads it back; false when the test ends.
    bool WriteAndCompare(CWorkerThread& thread, std::uint32_t pattern, int rightText, int wrongText,
                         int writeFailedText, int readFailedText);
    bool Wait(CWorkerThread& thread) const;
    void Mismatch(int textId, std::uint32_t value);
    // A failure that ends the test with a message (shown on the window's
    // thread) and the hint "Stop testing!".
    void EndWithMessage(int textId);
    void ShowMessage(int textId) const;

    CAppContext& m_context;
    std::atomic<bool> m_running{true};
    std::atomic<Mode> m_mode{Mode::None};
    std::atomic<int> m_delayMs{kDefaultDelayMs};
    std::atomic<int> m_writeSuccess{0};
    std::atomic<int> m_writeFail{0};
    std::atomic<int> m_readSuccess{0};
    std::atomic<int> m_readFail{0};
    CWorkerThread m_worker; // last: Run uses the members above
};
