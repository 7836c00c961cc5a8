#pragma once

#include "app/base/HeldReadout.h"
#include "app/base/ThreadCallback.h"
#include "app/base/WorkerThread.h"
#include "app/core/Monitor.h"
#include "app/core/Rgb.h"

#include <QObject>
#include <QString>
#include <array>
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
//
// A position whose query got no reply keeps the last one the controller gave,
// greyed and stamped stale, so that a lost link never shows as motors at 0.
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
    static constexpr Rgb kNotLiveGrey = MakeRgb(170, 170, 170);

    // Row texts and colours of motor 1..16 as the dialog starts.
    static QString LabelText(int motor);
    static Rgb LabelColour(int motor);
    static Rgb InitialValueColour(int motor);
    static Rgb ValueColour(const ReadoutStamp& stamp) { return stamp.IsLive() ? kCyan : kNotLiveGrey; }

    explicit CPSNLogic(CAppContext& context, QObject* parent = nullptr);
    ~CPSNLogic() override;

    // IMonitor: starts the worker when it stands; stops it within 100 ms.
    void Start() override;
    void Stop() override;
    bool IsRunning() const { return m_worker.IsRunning(); }

    uint32_t Run(CWorkerThread& thread) override;

signals:
    void valuesCleared();
    void valueAppended(const QString& text, Rgb colour, const ReadoutStamp& stamp);
    void valuesFinished();
    void valueReplaced(int row, const QString& text, Rgb colour, const ReadoutStamp& stamp);

private:
    // One pass over the sixteen motors; false when it was cut short by a
    // stop request.
    bool RefreshPass(CWorkerThread& thread);
    const CHeldReadout<QString>& ReadPosition(int motor);

    CAppContext& m_context;
    // Touched by the worker only.
    std::array<CHeldReadout<QString>, kRowCount> m_positions;
    CWorkerThread m_worker; // last: Run uses the members above
};
