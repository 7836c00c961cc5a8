#pragma once

#include "app/base/HeldReadout.h"
#include "app/core/Monitor.h"

#include <QObject>
#include <QTimer>
#include <array>
#include <cstdint>

class CAppContext;

// The input words the status window shows, in the order they are read.
enum class InputGroup : std::uint8_t
{
    General,
    ExtLow,
    ExtHigh,
};
inline constexpr int kInputGroupCount = 3;

// What one lamp shows. Held lamps are the last word the controller gave,
// shown dimmed while the link does not answer, so that nobody mistakes them
// for the inputs as they are now.
enum class LampState : std::uint8_t
{
    Signal,
    NoSignal,
    HeldSignal,
    HeldNoSignal,
};

// "I/O Input status": reads the general, low and high extended input words
// every 500 ms while the window is shown and the link is not offline.
//
// A read that fails shows its group's error text until the next tick hides
// it again. While the link still counts as answering (one refused read),
// the group's lamps go green as the controller's own tool does; once the
// link health says the controller does not answer, they hold the last word
// read instead, dimmed, so that a dropped cable does not look like inputs
// that all fell to 0, and the ticks stop asking until the link answers again.
class CIOStatusLogic : public QObject, public IMonitor
{
    Q_OBJECT

public:
    static constexpr int kTimerId = 1000;
    static constexpr int kPeriodMs = 500;

    explicit CIOStatusLogic(CAppContext& context, QObject* parent = nullptr);
    ~CIOStatusLogic() override;

    static int LampCount(InputGroup group) { return group == InputGroup::General ? 16 : 32; }
    // The string id of the group's error text.
    static int ErrorTextId(InputGroup group);

    // The window was shown (refresh and start) or hidden (stop).
    void SetShown(bool shown);
    bool IsShown() const { return m_shown; }

    // IMonitor, for the main window's connection handling: starts only while
    // the window is shown and the link is not offline.
    void Start() override;
    void Stop() override;
    bool IsTimerRunning() const { return m_timer.isActive(); }

    // One timer tick: hide the error texts, then refresh.
    void Tick();
    void Refresh();

    LampState Lamp(InputGroup group, int bit) const;
    bool IsErrorShown(InputGroup group) const { return Group(group).errorShown; }
    const ReadoutStamp& Readout(InputGroup group) const { return Group(group).word.Stamp(); }

signals:
    void lampsChanged();

private:
    struct GroupState
    {
        CHeldReadout<std::uint32_t> word{0};
        bool lastReadFailed = false;
        bool errorShown = false;
    };

    const GroupState& Group(InputGroup group) const { return m_groups[static_cast<size_t>(group)]; }
    GroupState& Group(InputGroup group) { return m_groups[static_cast<size_t>(group)]; }
    bool ReadWord(InputGroup group, std::uint32_t& word);
    bool IsLinkAnswering() const;

    CAppContext& m_context;
    std::array<GroupState, kInputGroupCount> m_groups;
    QTimer m_timer;
    bool m_shown = false;
};
