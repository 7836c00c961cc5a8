#pragma once

#include "app/base/ThreadCallback.h"
#include "app/base/WorkerThread.h"
#include "app/core/Monitor.h"
#include "app/core/Rgb.h"

#include <QObject>
#include <QString>
#include <chrono>
#include <cstdint>

class CAppContext;

// The motor position pane's logic: a worker that reads the positions of
// motors 1 to 16 over and over while the pane is shown (and while the
// background-query stop flag is clear), every 20 ms on a serial line and
// every 100 ms otherwise.
//
// The worker hands every row to the window's thread through queued signals,
// in one of two forms: over TCP/IP the whole value list is rebuilt per pass
// (valuesCleared, sixteen valueAppended, valuesFinished, which the window
// turns into one redraw); on a serial line and PCIE each row is replaced on
// its own (valueReplaced).
class CPSNLogic : public QObject, public IThreadCallback, public IMonitor
{
    Q_OBJECT

public:
    static constexpr int kRowCount = 16;
    static constexpr std::chrono::milliseconds kSerialPeriod{20};
    static constexpr std::chrono::milliseconds kNetworkPeriod{100};
    static constexpr int kReplySize = 4096;

    static constexpr Rgb kCyan = MakeRgb(0, 255, 255);
    static constexpr Rgb kYellow = MakeRgb(255, 255, 0);
    static constexpr Rgb kWhite = MakeRgb(255, 255, 255);
    static constexpr Rgb kBackground = MakeRgb(0, 100, 200);

    // Row texts and colours of motor 1..16 as the dialog starts.
    static QString LabelText(int motor);
    static Rgb LabelColour(int motor);
    static Rgb InitialValueColour(int motor);
    static Rgb ValueColour() { return kCyan; }

    explicit CPSNLogic(CAppContext& context, QObject* parent = nullptr);
    ~CPSNLogic() override;

    // IMonitor: starts the worker when it stands; stops it within 100 ms.
    void Start() override;
    void Stop() override;
    bool IsRunning() const { return m_worker.IsRunning(); }

    uint32_t Run(CWorkerThread& thread) override;

signals:
    void valuesCleared();
    void valueAppended(const QString& text, Rgb colour);
    void valuesFinished();
    void valueReplaced(int row, const QString& text, Rgb colour);

private:
    // One pass over the sixteen motors; false when it was cut short by a
    // stop request.
    bool RefreshPass(CWorkerThread& thread);
    QString ReadPosition(int motor);

    CAppContext& m_context;
    CWorkerThread m_worker; // last: Run uses the members above
};
