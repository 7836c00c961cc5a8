/*
 * Drives a light source on the controller's EPWM output from the light dialog's fields. Setting
 * and OpenLight copy the typed fields into the object's state through ReadFields, then check the
 * duty range and the frequency, then send commands over the controller link. The first failing
 * step warns, emits focusField or valuesChanged, and stops the action. Results reach the dialog
 * through SetStatus and statusChanged. SaveSetting writes frequency and duty back to the settings
 * record the constructor read them from.
 */
#include "laser/LightControlLogic.h"

#include "app/base/ToolSettings.h"
#include "app/core/AppContext.h"
#include "app/core/AppTexts.h"
#include "app/core/Prompter.h"
#include "laser/FieldReader.h"
#include "laser/LaserCommandText.h"
#include "laser/LaserLog.h"
#include "laser/LaserTexts.h"
#include "link/ControllerLink.h"

CLightControlLogic::CLightControlLogic(CAppContext& context, QObject* parent)
    : QObject(parent), m_context(context)
{
    const LightLaserParas& stored = context.ToolSettings().lightLaser;
    m_duty = stored.dutyCycle;
    m_frequency = stored.freq;
}

CLightControlLogic::Fields CLightControlLogic::Shown() const
{
    // Shows up to 15 significant digits without trailing zeros, so 20 shows as "20" and 12.5 as
    // "12.5".
    return {QString::number(m_frequency, 'g', 15), QString::number(m_duty, 'g', 15), m_channel};
}

bool CLightControlLogic::ReadFields(const Fields& fields)
{
    // The reader writes into copies, so a failed field leaves both stored values and the channel
    // as they were.
    double frequency = m_frequency;
    double duty = m_duty;
    CFieldReader reader;
    reader.Real(fields.frequency, frequency, kFrequency);
    reader.Real(fields.duty, duty, kDuty);
    if (reader.Failed()) {
        m_context.Prompter().Show(AppTexts().Text(LaserText::kAppTitle), LaserMessage(reader.WantedText()),
                                  PromptIcon::Warning);
        emit focusField(reader.FailedControl());
        return false;
    }
    m_frequency = frequency;
    m_duty = duty;
    // Any channel other than 1 is taken as 0.
    m_channel = fields.channel == 1 ? 1 : 0;
    return true;
}

bool CLightControlLogic::DutyInRange(bool secondBox)
{
    if (m_duty >= 0 && m_duty <= 100)
        return true;
    const bool below = m_duty < 0;
    const QString title = AppTexts().Text(LaserText::kAppTitle);
    IPrompter& prompter = m_context.Prompter();
    prompter.Show(title, LaserMessage(below ? LaserText::kDutyBelowMinimum : LaserText::kDutyAboveMaximum),
                  PromptIcon::Warning);
    if (secondBox)
        prompter.Show(title, LaserMessage(LaserText::kDutyResetFailed), PromptIcon::Warning);
    // A duty of 120 becomes 100 and -5 becomes 0. valuesChanged refills the edit, and returning
    // false stops the action, so the corrected value is sent only on the next click.
    m_duty = below ? 0 : 100;
    emit valuesChanged();
    return false;
}

bool CLightControlLogic::FrequencyHz(int& hz)
{
    const auto whole = LaserCommand::FrequencyHz(m_frequency);
    if (!whole) {
        m_context.Prompter().Show(AppTexts().Text(LaserText::kAppTitle),
                                  LaserMessage(LaserText::kIllegalData), PromptIcon::Error);
        emit focusField(kFrequency);
        return false;
    }
    hz = *whole;
    return true;
}

bool CLightControlLogic::Query(const std::string& command)
{
    std::string reply;
    // The reply text is discarded; only whether the link answered counts.
    const bool answered = m_context.Link().Query(command, reply, kReplySize);
    if (!answered)
        qCWarning(lcLaser) << "no reply to" << command.c_str();
    return answered;
}

void CLightControlLogic::SetStatus(const QString& status)
{
    m_status = status;
    emit statusChanged(status);
}

void CLightControlLogic::Setting(const Fields& fields)
{
    int hz = 0;
    // Short-circuits, so a refused field skips the range and frequency checks. Setting asks for
    // the second duty box, where OpenLight does not.
    if (!ReadFields(fields) || !DutyInRange(true) || !FrequencyHz(hz))
        return;
    const std::string command = LaserCommand::SetFrequencyAndDuty("EPWM", m_channel, hz, m_duty);
    if (Query(command))
        SetStatus(LaserMessage(LaserText::kFrequencySet));
    else
        SetStatus(LaserMessage(LaserText::kCommandNotDelivered).arg(QString::fromStdString(command)));
}

void CLightControlLogic::OpenLight(const Fields& fields)
{
    int hz = 0;
    if (!ReadFields(fields) || !DutyInRange(false) || !FrequencyHz(hz))
        return;
    // The reply to the frequency and duty command is ignored; the status reports only whether the
    // switch command was answered.
    Query(LaserCommand::SetFrequencyAndDuty("EPWM", m_channel, hz, m_duty));
    const bool on = Query(LaserCommand::Switch("EPWM", m_channel, true));
    SetStatus(LaserMessage(ChannelOpenedText(m_channel, on)));
}

void CLightControlLogic::CloseLight(const Fields& fields)
{
    // Only the channel: a mistyped value must not keep the light on.
    m_channel = fields.channel == 1 ? 1 : 0;
    const bool off = Query(LaserCommand::Switch("EPWM", m_channel, false));
    SetStatus(LaserMessage(ChannelClosedText(m_channel, off)));
}

void CLightControlLogic::SaveSetting(const Fields& fields)
{
    if (!ReadFields(fields))
        return;
    CToolSettings& settings = m_context.ToolSettings();
    settings.lightLaser.dutyCycle = m_duty;
    settings.lightLaser.freq = m_frequency;
    const bool written = settings.Write();
    // Only the two values are written; the channel is not part of the record.
    m_context.Prompter().Show(AppTexts().Text(LaserText::kAppTitle),
                              LaserMessage(written ? LaserText::kSaveSuccess : LaserText::kSaveFailure),
                              written ? PromptIcon::Information : PromptIcon::Error);
}
