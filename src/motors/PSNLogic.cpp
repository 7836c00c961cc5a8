/*
 * Polls the positions of motors 1 to 16 on a worker thread and reports each one to the window
 * through signals. Run repeats passes with a period picked once from the link type. Each pass
 * calls ReadPosition per motor, which sends "#<n>P" and files the reply in m_positions (only the
 * worker touches it). RefreshPass then emits either the whole-list signal sequence or one row
 * replacement. The static label and colour helpers give the dialog its rows before any reply
 * arrives.
 */
#include "motors/PSNLogic.h"

#include "app/base/DecimalText.h"
#include "app/core/AppContext.h"
#include "link/ControllerLink.h"

#include <cstdio>
#include <string>

namespace {

// Motors 1 to 12 use the first colour pair and motors 13 to 16 the second; e.g. motor 12 gets a
// cyan label and motor 13 a yellow one.
constexpr int kLastCyanMotor = 12;

} // namespace

QString CPSNLogic::LabelText(int motor)
{
    // "Postion", spelled so: the label as users know it.
    return QStringLiteral("#%1Postion:").arg(motor);
}

Rgb CPSNLogic::LabelColour(int motor)
{
    return motor <= kLastCyanMotor ? kCyan : kYellow;
}

// This is only the start colour: once the worker reports a row, ValueColour turns it cyan when
// live or grey when held.
Rgb CPSNLogic::InitialValueColour(int motor)
{
    return motor <= kLastCyanMotor ? kWhite : kCyan;
}

CPSNLogic::CPSNLogic(CAppContext& context, QObject* parent) : QObject(parent), m_context(context)
{
    // Every row shows "0" until its first reply.
    m_positions.fill(CHeldReadout<QString>(QStringLiteral("0")));
    m_worker.SetCallback(this);
}

CPSNLogic::~CPSNLogic()
{
    // Run reads m_context and m_positions, so the worker must end before those members go.
    m_worker.StopAndWait();
}

void CPSNLogic::Start()
{
    // A second Start while the worker runs launches nothing.
    if (!m_worker.IsRunning())
        m_worker.Start();
}

void CPSNLogic::Stop()
{
    m_worker.StopAndWait();
}

uint32_t CPSNLogic::Run(CWorkerThread& thread)
{
    // The link type is read only once per Run, so a change of link takes effect after a restart.
    // RS232 gives 20 ms; any other type gives 100 ms.
    const auto period =
        m_context.Link().CommType() == CControllerLink::kCommRs232 ? kSerialPeriod : kNetworkPeriod;
    while (!thread.IsStopRequested()) {
        // While background queries are stopped, the pass is skipped but the loop still sleeps and
        // checks for a stop. Polling resumes within one period after the flag clears.
        if (!m_context.IsBackgroundQueryStopped() && !RefreshPass(thread))
            break;
        if (!thread.SleepFor(period))
            break;
    }
    return 1;
}

bool CPSNLogic::RefreshPass(CWorkerThread& thread)
{
    // Unlike the period, this is re-read on every pass.
    const bool wholeList = m_context.Link().CommType() == CControllerLink::kCommTcp;
    if (wholeList)
        emit valuesCleared();
    bool completed = true;
    for (int motor = 1; motor <= kRowCount; ++motor) {
        const CHeldReadout<QString>& position = ReadPosition(motor);
        const Rgb colour = ValueColour(position.Stamp());
        if (wholeList)
            emit valueAppended(position.Value(), colour, position.Stamp());
        else
            emit valueReplaced(motor - 1, position.Value(), colour, position.Stamp());
        // Checked after each row, so a stop waits for at most one query. For example, a stop
        // during motor 5 leaves rows 6 to 16 unsent.
        if (thread.IsStopRequested()) {
            completed = false;
            break;
        }
    }
    // Also after a pass cut short: the list must not stay frozen.
    if (wholeList)
        emit valuesFinished();
    return completed;
}

const CHeldReadout<QString>& CPSNLogic::ReadPosition(int motor)
{
    char command[32];
    // For example, motor 3 sends "#3P".
    std::snprintf(command, sizeof command, "#%dP", motor);
    std::string reply;
    CControllerLink& link = m_context.Link();
    const bool answered = link.Query(command, reply, kReplySize);
    CHeldReadout<QString>& position = m_positions.at(static_cast<size_t>(motor - 1));
    // The reply is parsed whether or not it was answered. Take is also given the answered and
    // offline states, so it can choose between the new value and the held one.
    position.Take(answered, link.IsOffline(), QString::number(ReadDecimalInt(reply)),
                  ReadoutStamp::Clock::now());
    return position;
}
