/*
 * Holds the Common Laser Control values, starting from the settings record, and turns each window
 * action into controller queries. Each sending action first parses every typed field into a copy,
 * which it keeps only when all fields parse. It then checks duty, frequency and the killer values,
 * telling the user and focusing the refused field. Keep switches a channel on and a single-shot
 * timer switches it off. One bit per channel records a switch-off that got no reply, and that
 * switch-off is retried when the link reports Connected.
 */
#include "laser/LaserControlLogic.h"

#include "app/base/DecimalText.h"
#include "app/core/AppContext.h"
#include "app/core/AppTexts.h"
#include "app/core/Prompter.h"
#include "laser/FieldReader.h"
#include "laser/LaserCommandText.h"
#include "laser/LaserLog.h"
#include "laser/LaserTexts.h"
#include "link/ControllerLink.h"

namespace {

QString RealText(double value)
{
    // Fifteen significant digits show a typed 2.3 back as "2.3", without binary noise.
    return QString::number(value, 'g', 15);
}

QString PercentText(double value)
{
    // Six significant digits: 20 shows as "20%", and 33.333333 as "33.3333%".
    return QString::number(value, 'g', 6) + QLatin1Char('%');
}

} // namespace

CLaserControlLogic::CLaserControlLogic(CAppContext& context, QObject* parent)
    : QObject(parent), m_context(context), m_values(context.ToolSettings().laserControl)
{
    // The window's state starts with the killer off and at zero; the
    // settings record then gives every field, those three included.
    m_keepTimer.setSingleShot(true);
    // A coarse timer may end a burst up to 5 % early.
    m_keepTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_keepTimer, &QTimer::timeout, this, [this] { EndKeep(KeepEnd::TimeUp); });
}

CLaserControlLogic::~CLaserControlLogic()
{
    // The window goes with its logic: nothing is left to tell.
    blockSignals(true);
    // A no-op unless the burst timer is running, so destroying an idle logic sends nothing.
    EndKeep(KeepEnd::WindowClosed);
}

CLaserControlLogic::Fields CLaserControlLogic::Shown() const
{
    Fields fields;
    fields.frequency = RealText(m_values.freq);
    fields.keepTime = QString::number(m_values.keepTime);
    fields.ha = QString::number(m_values.pwmHA);
    fields.delayA = QString::number(m_values.pwmDelayA);
    fields.hb = QString::number(m_values.pwmHB);
    fields.la = QString::number(m_values.pwmLA);
    fields.abNum = QString::number(m_values.pwmABNum);
    fields.lb = QString::number(m_values.pwmLB);
    fields.duty = RealText(m_values.lcDutyCycle);
    fields.fpkStart = RealText(m_values.fpkStartPower);
    fields.fpkIncrement = RealText(m_values.fpkPowerStep);
    // Any value other than 1 shows as channel 1.
    fields.channel = m_values.selectSPWM == 1 ? 1 : 0;
    fields.fpkOn = m_values.enableFPK;
    return fields;
}

QString CLaserControlLogic::PulseWidthText(const QString& frequency, const QString& duty)
{
    const auto kHz = ParseDecimalReal(frequency.trimmed().toStdString());
    const auto percent = ParseDecimalReal(duty.trimmed().toStdString());
    if (!kHz || !percent)
        return {};
    const auto width = LaserCommand::PulseWidthUs(*kHz, *percent);
    // Three decimals: 20 kHz at 33 % gives 50 × 0.33, shown as "16.500".
    return width ? QString::fromStdString(FormatFixed(*width, 3)) : QString();
}

// --- Fields and messages

bool CLaserControlLogic::ReadFields(const Fields& fields)
{
    // Parsing into a copy leaves m_values untouched when any field fails. The reader keeps the
    // first bad field in the order of the calls below.
    LaserControlParas values = m_values;
    CFieldReader reader;
    reader.Real(fields.frequency, values.freq, kFrequency);
    reader.Integer(fields.keepTime, values.keepTime, kKeepTime);
    reader.Integer(fields.ha, values.pwmHA, kHA);
    reader.Integer(fields.delayA, values.pwmDelayA, kDelayA);
    reader.Integer(fields.hb, values.pwmHB, kHB);
    reader.Integer(fields.la, values.pwmLA, kLA);
    reader.Integer(fields.abNum, values.pwmABNum, kABNum);
    reader.Integer(fields.lb, values.pwmLB, kLB);
    reader.Real(fields.duty, values.lcDutyCycle, kDuty);
    reader.Real(fields.fpkStart, values.fpkStartPower, kFpkStart);
    reader.Real(fields.fpkIncrement, values.fpkPowerStep, kFpkIncrement);
    if (reader.Failed()) {
        m_context.Prompter().Show(AppTexts().Text(LaserText::kAppTitle), LaserMessage(reader.WantedText()),
                                  PromptIcon::Warning);
        emit focusField(reader.FailedControl());
        return false;
    }
    // These two cannot fail to parse, so they are set only once every text has parsed.
    values.selectSPWM = fields.channel == 1 ? 1 : 0;
    values.enableFPK = fields.fpkOn;
    // When the frequency is not above 0 the stored pulse width keeps its previous value;
    // FrequencyUsable later refuses such a frequency.
    if (const auto width = LaserCommand::PulseWidthUs(values.freq, values.lcDutyCycle))
        values.pulseWidth = *width;
    m_values = values;
    return true;
}

bool CLaserControlLogic::DutyInRange()
{
    double& duty = m_values.lcDutyCycle;
    // A value out of range is clamped to the nearest bound and shown back, and the action still
    // stops: 120 becomes 100, and the user must press again to send it.
    if (duty >= 0 && duty <= 100)
        return true;
    const bool below = duty < 0;
    m_context.Prompter().Show(
        LaserMessage(LaserText::kDutyCaption),
        LaserMessage(below ? LaserText::kDutyBelowMinimum : LaserText::kDutyAboveMaximum),
        PromptIcon::Warning);
    duty = below ? 0 : 100;
    if (const auto width = LaserCommand::PulseWidthUs(m_values.freq, duty))
        m_values.pulseWidth = *width;
    emit valuesChanged();
    return false;
}

bool CLaserControlLogic::FrequencyUsable(int& hz)
{
    const auto whole = LaserCommand::FrequencyHz(m_values.freq);
    if (!whole) {
        Refuse(kFrequency);
        return false;
    }
    hz = *whole;
    return true;
}

void CLaserControlLogic::Refuse(int control)
{
    m_context.Prompter().Show(AppTexts().Text(LaserText::kAppTitle), LaserMessage(LaserText::kIllegalData),
                              PromptIcon::Error);
    emit focusField(control);
}

bool CLaserControlLogic::Query(const std::string& command)
{
    std::string reply;
    // Only whether a reply arrived matters; the reply text is discarded.
    const bool answered = m_context.Link().Query(command, reply, kReplySize);
    if (!answered)
        qCWarning(lcLaser) << "no reply to" << command.c_str();
    return answered;
}

void CLaserControlLogic::SetStatus(const QString& status)
{
    m_status = status;
    emit statusChanged(status);
}

void CLaserControlLogic::SetStatusText(int id)
{
    SetStatus(LaserMessage(id));
}

// --- Standard PWM

void CLaserControlLogic::Open(const Fields& fields)
{
    if (!ReadFields(fields))
        return;
    // The values as read are shown even if a check below then refuses them.
    emit valuesChanged();
    int hz = 0;
    if (!DutyInRange() || !FrequencyUsable(hz))
        return;
    const double width = m_values.pulseWidth;
    // Both killer values must lie in (0, width] even when the killer is off. At 20 kHz and 50 %
    // the width is 25 µs, so a start of 30 µs is refused.
    if (m_values.fpkStartPower <= 0 || m_values.fpkStartPower > width) {
        Refuse(kFpkStart);
        return;
    }
    if (m_values.fpkPowerStep <= 0 || m_values.fpkPowerStep > width) {
        Refuse(kFpkIncrement);
        return;
    }
    // A start of 10 µs at 20 kHz is 10 × 100 / 50 = 20 % of the period.
    const double start = LaserCommand::PercentOfPeriod(m_values.fpkStartPower, m_values.freq);
    const double increment = LaserCommand::PercentOfPeriod(m_values.fpkPowerStep, m_values.freq);
    m_fpkStartPercent = PercentText(start);
    m_fpkIncrementPercent = PercentText(increment);
    emit fpkPercentsChanged();

    const int channel = m_values.selectSPWM;
    if (IsKeeping() && m_keepChannel == channel) {
        // Opened for good: the burst's switch-off no longer applies.
        m_keepTimer.stop();
        emit keepingChanged(false);
    }
    if (m_values.enableFPK) {
        Query(LaserCommand::FirstPulseKiller(channel, start, increment));
        Query(LaserCommand::FirstPulseKillerSwitch(channel, true));
    }
    // Frequency and duty go out before the switch. Only the switch's reply decides the status and
    // whether an owed switch-off is cleared.
    Query(LaserCommand::SetFrequencyAndDuty("SPWM", channel, hz, m_values.lcDutyCycle));
    const bool on = Query(LaserCommand::Switch("SPWM", channel, true));
    if (on)
        m_offOwed.reset(static_cast<size_t>(channel));
    SetStatusText(ChannelOpenedText(channel, on));
}

void CLaserControlLogic::Close(const Fields& fields)
{
    // Only the channel: a mistyped value elsewhere must never keep a laser on.
    const int channel = fields.channel == 1 ? 1 : 0;
    // Stored so that AdvancedClose and the next Shown use the channel just closed.
    m_values.selectSPWM = channel;
    if (IsKeeping() && m_keepChannel == channel) {
        m_keepTimer.stop();
        emit keepingChanged(false);
    }
    const bool off = Query(LaserCommand::Switch("SPWM", channel, false));
    // A switch-off is owed only when the query failed while the link was not offline.
    m_offOwed.set(static_cast<size_t>(channel), !off && !m_context.Link().IsOffline());
    SetStatusText(ChannelClosedText(channel, off));
    // The killer switch-off goes out after the status is set, and its reply is not checked.
    Query(LaserCommand::FirstPulseKillerSwitch(channel, false));
}

void CLaserControlLogic::Keep(const Fields& fields)
{
    // A second Keep while a burst runs is ignored.
    if (IsKeeping() || !ReadFields(fields))
        return;
    emit valuesChanged();
    int hz = 0;
    if (!DutyInRange() || !FrequencyUsable(hz))
        return;
    // Zero passes, and the single-shot timer then fires as soon as the event loop runs.
    if (m_values.keepTime < 0) {
        Refuse(kKeepTime);
        return;
    }
    const int channel = m_values.selectSPWM;
    Query(LaserCommand::SetFrequencyAndDuty("SPWM", channel, hz, m_values.lcDutyCycle));
    const bool on = Query(LaserCommand::Switch("SPWM", channel, true));
    // When the link is offline, a switch-off follows at once and no burst starts.
    if (m_context.Link().IsOffline()) {
        Query(LaserCommand::Switch("SPWM", channel, false));
        SetStatus(LaserMessage(LaserText::kKeepOffline).arg(channel + 1));
        return;
    }
    m_keepChannel = channel;
    m_keepMs = m_values.keepTime;
    if (!on) {
        // It may have come on all the same: the switch-off goes out at once.
        const bool off = Query(LaserCommand::Switch("SPWM", channel, false));
        m_offOwed.set(static_cast<size_t>(channel), !off);
        SetStatusText(ChannelOpenedText(channel, false));
        return;
    }
    m_offOwed.reset(static_cast<size_t>(channel));
    // The keep time is in milliseconds: 500 switches the channel off half a second later.
    m_keepTimer.start(m_values.keepTime);
    SetStatus(LaserMessage(LaserText::kKeepRunning).arg(channel + 1).arg(m_values.keepTime));
    emit keepingChanged(true);
}

void CLaserControlLogic::EndKeep(KeepEnd end)
{
    // Runs only for a burst in progress. TimeUp gets through because the single-shot timer is
    // already inactive when it fires.
    if (!m_keepTimer.isActive() && end != KeepEnd::TimeUp)
        return;
    m_keepTimer.stop();
    const bool off = Query(LaserCommand::Switch("SPWM", m_keepChannel, false));
    // A failed switch-off is recorded as owed, and SwitchOffOwed retries it on reconnect. When the
    // switch-off succeeds on link loss, the last branch sets the status.
    if (!off) {
        m_offOwed.set(static_cast<size_t>(m_keepChannel));
        SetStatus(LaserMessage(LaserText::kKeepOffFailed).arg(m_keepChannel + 1));
    } else if (end == KeepEnd::WindowClosed) {
        SetStatus(LaserMessage(LaserText::kKeepEndedByClose).arg(m_keepChannel + 1));
    } else if (end == KeepEnd::TimeUp) {
        SetStatus(LaserMessage(LaserText::kKeepEnded).arg(m_keepChannel + 1).arg(m_keepMs));
    } else {
        SetStatus(LaserMessage(LaserText::kKeepOffLater).arg(m_keepChannel + 1));
    }
    qCInfo(lcLaser) << "keep of channel" << m_keepChannel + 1 << "ended, switched off:" << off;
    emit keepingChanged(false);
}

void CLaserControlLogic::WindowClosed()
{
    EndKeep(KeepEnd::WindowClosed);
}

void CLaserControlLogic::FollowLinkState(ELinkState state)
{
    // Any state other than Connected ends a running burst.
    if (state == ELinkState::Connected)
        SwitchOffOwed();
    else if (IsKeeping())
        EndKeep(KeepEnd::LinkLost);
}

void CLaserControlLogic::SwitchOffOwed()
{
    // Both channels are tried. A channel whose query fails stays owed until the next Connected.
    for (int channel = 0; channel < 2; ++channel) {
        const auto bit = static_cast<size_t>(channel);
        if (!m_offOwed.test(bit))
            continue;
        if (Query(LaserCommand::Switch("SPWM", channel, false))) {
            m_offOwed.reset(bit);
            SetStatus(LaserMessage(LaserText::kKeepOffLater).arg(channel + 1));
        }
    }
}

// --- Advanced PWM

void CLaserControlLogic::AdvancedOpen(const Fields& fields)
{
    if (!ReadFields(fields))
        return;
    emit valuesChanged();
    const LaserControlParas& v = m_values;
    const int channel = v.selectSPWM;
    // The advanced values are sent as read, with no range checks.
    Query(LaserCommand::Advanced(channel, v.pwmHA, v.pwmLA, v.pwmDelayA, v.pwmABNum, v.pwmHB, v.pwmLB));
    const bool on = Query(LaserCommand::Switch("OPWM", channel, true));
    SetStatusText(on ? LaserText::kAdvancedOpened : LaserText::kAdvancedOpenFailed);
}

void CLaserControlLogic::AdvancedClose()
{
    const bool off = Query(LaserCommand::Switch("OPWM", m_values.selectSPWM, false));
    SetStatusText(off ? LaserText::kAdvancedClosed : LaserText::kAdvancedCloseFailed);
}

// --- Settings

void CLaserControlLogic::Save(const Fields& fields)
{
    // No range checks here: a duty outside 0–100 is stored as typed.
    if (!ReadFields(fields))
        return;
    CToolSettings& settings = m_context.ToolSettings();
    settings.laserControl = m_values;
    // The record already holds the values even when writing fails; the result only chooses the
    // message and its icon.
    const bool written = settings.Write();
    m_context.Prompter().Show(AppTexts().Text(LaserText::kAppTitle),
                              LaserMessage(written ? LaserText::kSaveSuccess : LaserText::kSaveFailure),
                              written ? PromptIcon::Information : PromptIcon::Error);
}
