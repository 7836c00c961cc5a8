#pragma once

#include "app/base/HeldReadout.h"
#include "app/base/TimerCallback.h"
#include "app/core/CallbackTimer.h"
#include "app/core/Monitor.h"

#include <QObject>
#include <QString>
#include <array>
#include <string>

class CAppContext;

// "Analog Voltage Input": the four standard inputs "*AI1".."*AI4" and the
// eight high-accuracy inputs "*EAI1".."*EAI8", read every 300 ms on the
// interface thread. A channel whose read fails keeps its last value, marked
// stale; offline every channel reads 0, marked offline. While the link health
// says the controller does not answer, nothing is asked and every channel
// holds its value.
//
// The timer starts when the window is shown (and keeps running while it is
// hidden) and stops when it is closed; the main window stops it while the
// link is lost and starts it again after a reconnection, but never while
// the window is closed or the link is offline.
class CAnalogInputLogic : public QObject, public ITimerCallback, public IMonitor
{
    Q_OBJECT

public:
    static constexpr int kChannels = 12;
    static constexpr int kStandardChannels = 4;
    static constexpr uint32_t kTimerParameter = 1003;
    static constexpr uint32_t kPeriodMs = 300;
    static constexpr int kReplySize = 256;

    explicit CAnalogInputLogic(CAppContext& context, QObject* parent = nullptr);
    ~CAnalogInputLogic() override;

    // The query of channel 0..11: "*AI1".."*AI4", then "*EAI1".."*EAI8".
    static std::string ChannelQuery(int channel);

    // The window was shown or hidden (starts the timer), or closed (stops it).
    void SetShown();
    void SetClosed();

    // IMonitor.
    void Start() override;
    void Stop() override;
    bool IsTimerRunning() const { return m_timer.IsActive(); }

    void OnTimer(uint32_t parameter) override;
    void ReadInputs();

    double Value(int channel) const { return m_values.at(static_cast<size_t>(channel)).Value(); }
    // The value as the edit shows it: up to 15 significant digits.
    QString ValueText(int channel) const;
    const ReadoutStamp& Readout(int channel) const
    {
        return m_values.at(static_cast<size_t>(channel)).Stamp();
    }

signals:
    // Sent after each channel's read.
    void valuesChanged();

private:
    CAppContext& m_context;
    std::array<CHeldReadout<double>, kChannels> m_values;
    CCallbackTimer m_timer{kTimerParameter, kPeriodMs};
    bool m_open = false;
};
