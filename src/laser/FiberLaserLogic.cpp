/*
 * Holds the fiber laser values in m_values, which start from the tool settings, and turns the
 * dialog's actions into link commands. Most actions parse the fields, call BeginAction, send their
 * commands through Send and end with FinishAction. Send records the first command that gets no
 * answer, and FinishAction turns either that command or the action's success text into the status.
 * The range checks in SendFrequency and SendPower clamp the stored value, warn, set a failure
 * status and return false, so their callers skip FinishAction. m_on changes only when a switch
 * command is answered or the link is offline.
 */
#include "laser/FiberLaserLogic.h"

#include "app/core/AppContext.h"
#include "app/core/AppTexts.h"
#include "app/core/Prompter.h"
#include "laser/FieldReader.h"
#include "laser/LaserCommandText.h"
#include "laser/LaserLog.h"
#include "laser/LaserTexts.h"
#include "link/ControllerLink.h"

#include <limits>

namespace {

struct SwitchInfo
{
    const char* item;
    int onText;
    int offText;
};

// The rows follow the Switch order that InfoOf indexes by; each holds the command item and the
// status text ids for on and off.
constexpr SwitchInfo kSwitches[] = {
    {"MO", LaserText::kOscillatorOn, LaserText::kOscillatorOff},
    {"PA", LaserText::kAmplifierOn, LaserText::kAmplifierOff},
    {"ES", LaserText::kEmergencyStopOn, LaserText::kEmergencyStopOff},
};

const SwitchInfo& InfoOf(CFiberLaserLogic::Switch which)
{
    return kSwitches[static_cast<size_t>(which)];
}

} // namespace

CFiberLaserLogic::CFiberLaserLogic(CAppContext& context, QObject* parent)
    : QObject(parent), m_context(context), m_values(context.ToolSettings().fiberLaser),
      m_status(LaserMessage(LaserText::kFiberWelcome))
{
    // Any stored channel other than 1 becomes 0; for example, 5 becomes 0.
    m_values.chooseSPWM = m_values.chooseSPWM == 1 ? 1 : 0;
}

CFiberLaserLogic::Fields CFiberLaserLogic::Shown() const
{
    // The real values use up to 15 significant digits in 'g' form, so 12.5 shows as "12.5" with no
    // trailing zeros.
    return {QString::number(m_values.freq), QString::number(m_values.dutyCycle, 'g', 15),
            QString::number(m_values.power), QString::number(m_values.pulseWidth, 'g', 15),
            m_values.chooseSPWM};
}

QString CFiberLaserLogic::Caption(Switch which) const
{
    // The caption is the close text while the switch is on and the open text while it is off.
    return LaserMessage(IsOn(which) ? LaserText::kSwitchClose : LaserText::kSwitchOpen);
}

// --- Fields

bool CFiberLaserLogic::ReadFields(const Fields& fields)
{
    // Parsing goes into a copy, so m_values changes only when every field has parsed.
    FiberLaserParas values = m_values;
    CFieldReader reader;
    reader.Integer(fields.frequency, values.freq, kFrequency);
    reader.Real(fields.duty, values.dutyCycle, kDuty);
    reader.Integer(fields.power, values.power, kPower);
    reader.Real(fields.qPulseWidth, values.pulseWidth, kQPulseWidth);
    if (reader.Failed()) {
        m_context.Prompter().Show(AppTexts().Text(LaserText::kAppTitle), LaserMessage(reader.WantedText()),
                                  PromptIcon::Warning);
        // Focus goes to the control id that the reader recorded for its failure.
        emit focusField(reader.FailedControl());
        return false;
    }
    values.chooseSPWM = fields.channel == 1 ? 1 : 0;
    m_values = values;
    return true;
}

void CFiberLaserLogic::TakeParsableFields(const Fields& fields)
{
    CFieldReader reader;
    // The fields are read straight into m_values with no failure check, so nothing is prompted or
    // focused here.
    reader.Integer(fields.frequency, m_values.freq, kFrequency);
    reader.Real(fields.duty, m_values.dutyCycle, kDuty);
    reader.Integer(fields.power, m_values.power, kPower);
    reader.Real(fields.qPulseWidth, m_values.pulseWidth, kQPulseWidth);
    m_values.chooseSPWM = fields.channel == 1 ? 1 : 0;
}

void CFiberLaserLogic::SaveFields()
{
    CToolSettings& settings = m_context.ToolSettings();
    settings.fiberLaser = m_values;
    // A write failure is only logged; the values stay in m_values.
    if (!settings.Write())
        qCWarning(lcLaser) << "the fiber laser values could not be written to" << settings.filePath.c_str();
}

// --- Commands

bool CFiberLaserLogic::Send(const std::string& command, bool execute)
{
    CControllerLink& link = m_context.Link();
    std::string reply;
    // When answered, both the execute path and the query path count as delivered; the query's
    // reply is not used.
    const bool answered = execute ? link.Execute(command) : link.Query(command, reply, kReplySize);
    if (!answered) {
        qCWarning(lcLaser) << "no reply to" << command.c_str();
        // Only the first unanswered command is kept, so the status names the first failure in a
        // sequence.
        if (!m_undelivered)
            m_undelivered = command;
    }
    return answered;
}

void CFiberLaserLogic::BeginAction()
{
    m_undelivered.reset();
}

void CFiberLaserLogic::FinishAction(int successText)
{
    // If "PW 0" fails in SendPower while the later commands succeed, the status still names "PW 0"
    // as not delivered.
    if (m_undelivered)
        m_status = LaserMessage(LaserText::kCommandNotDelivered).arg(QString::fromStdString(*m_undelivered));
    else
        m_status = LaserMessage(successText);
    emit statusChanged(m_status);
}

void CFiberLaserLogic::SetStatusText(int id)
{
    m_status = LaserMessage(id);
    emit statusChanged(m_status);
}

bool CFiberLaserLogic::SendFrequency()
{
    double& duty = m_values.dutyCycle;
    // The duty must lie in 0–100 inclusive. For example, 120 is warned about, stored as 100 and
    // shown through valuesChanged, and nothing is sent.
    if (duty < 0 || duty > 100) {
        const bool below = duty < 0;
        m_context.Prompter().Show(
            LaserMessage(LaserText::kFiberDutyCaption),
            LaserMessage(below ? LaserText::kFiberDutyBelowMinimum : LaserText::kFiberDutyAboveMaximum),
            PromptIcon::Warning);
        duty = below ? 0 : 100;
        emit valuesChanged();
        SetStatusText(LaserText::kFiberDutyFailed);
        return false;
    }
    const auto hz = LaserCommand::FrequencyHz(m_values.freq);
    // An empty result refuses the value: an error box is shown, focus goes to the frequency field
    // and nothing is sent.
    if (!hz) {
        m_context.Prompter().Show(AppTexts().Text(LaserText::kAppTitle),
                                  LaserMessage(LaserText::kIllegalData), PromptIcon::Error);
        emit focusField(kFrequency);
        SetStatusText(LaserText::kFiberDutyFailed);
        return false;
    }
    // The values are saved before sending, so they are kept even if the link does not answer.
    SaveFields();
    emit valuesChanged();
    Send(LaserCommand::SetFrequencyAndDuty("SPWM", m_values.chooseSPWM, *hz, duty));
    return true;
}

bool CFiberLaserLogic::SendPower()
{
    std::int32_t& power = m_values.power;
    // The power must lie in 0–kMaxPower; for example, -5 is stored as 0 and nothing is sent.
    if (power < 0 || power > kMaxPower) {
        const bool below = power < 0;
        m_context.Prompter().Show(
            LaserMessage(LaserText::kPowerCaption),
            LaserMessage(below ? LaserText::kPowerBelowMinimum : LaserText::kPowerAboveMaximum),
            PromptIcon::Warning);
        power = below ? 0 : kMaxPower;
        emit valuesChanged();
        SetStatusText(LaserText::kPowerFailed);
        return false;
    }
    SaveFields();
    emit valuesChanged();
    const int channel = m_values.chooseSPWM;
    // Power down before the pulse width changes, then up to the new power.
    Send(LaserCommand::Fiber(channel, "PW", 0), true);
    Send(LaserCommand::FiberReal(channel, "QW", m_values.pulseWidth), true);
    Send(LaserCommand::Fiber(channel, "PW", power));
    return true;
}

void CFiberLaserLogic::SetSwitch(Switch which, bool on)
{
    const SwitchInfo& info = InfoOf(which);
    if (Send(LaserCommand::Fiber(m_values.chooseSPWM, info.item, on ? 1 : 0)) ||
        m_context.Link().IsOffline()) {
        m_on[static_cast<size_t>(which)] = on;
        emit captionsChanged();
    }
}

// --- Actions

void CFiberLaserLogic::SetFrequency(const Fields& fields)
{
    if (!ReadFields(fields))
        return;
    BeginAction();
    if (SendFrequency())
        FinishAction(LaserText::kFrequencySet);
}

void CFiberLaserLogic::SetPower(const Fields& fields)
{
    if (!ReadFields(fields))
        return;
    BeginAction();
    if (SendPower())
        FinishAction(LaserText::kPowerSet);
}

void CFiberLaserLogic::Toggle(Switch which)
{
    BeginAction();
    // If the command is not answered on a link that is online, m_on keeps the old state and the
    // status names the undelivered command.
    const bool on = !IsOn(which);
    SetSwitch(which, on);
    const SwitchInfo& info = InfoOf(which);
    FinishAction(on ? info.onText : info.offText);
}

void CFiberLaserLogic::Initialise(const Fields& fields)
{
    TakeParsableFields(fields);
    BeginAction();
    // The power is zeroed in m_values and shown through valuesChanged, but it is not written to
    // the settings.
    m_values.power = 0;
    Send(LaserCommand::Fiber(m_values.chooseSPWM, "PW", 0));
    SetSwitch(Switch::PowerAmplifier, false);
    SetSwitch(Switch::EmergencyStop, false);
    SetSwitch(Switch::MainOscillator, false);
    Send(LaserCommand::FiberClear(m_values.chooseSPWM));
    emit valuesChanged();
    FinishAction(LaserText::kFiberInitialised);
}

void CFiberLaserLogic::OneKeySetUp(const Fields& fields)
{
    if (!ReadFields(fields))
        return;
    BeginAction();
    // The switches follow even when a range test refused a value: the
    // values the laser already had stay in force.
    SendFrequency();
    // SendPower runs even after SendFrequency refused, and both results are ignored; the status
    // then ends as one-key done or undelivered, replacing any range failure text.
    SendPower();
    // Saved again because a range refusal clamps a value in m_values without saving it.
    SaveFields();
    SetSwitch(Switch::PowerAmplifier, false);
    SetSwitch(Switch::EmergencyStop, true);
    SetSwitch(Switch::MainOscillator, true);
    FinishAction(LaserText::kOneKeyDone);
}

bool CFiberLaserLogic::Confirm(const Fields& fields)
{
    // Confirm only parses and stores; nothing is sent or saved.
    return ReadFields(fields);
}

void CFiberLaserLogic::Cancel()
{
    // m_values is left as the last successful parse stored it.
    SetStatusText(LaserText::kFiberWelcome);
}
