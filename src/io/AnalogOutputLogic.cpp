/*
 * Parses a typed voltage, stores it for its channel and sends it to the controller as one line,
 * recording a text of the outcome for the window's status line.
 */
#include "io/AnalogOutputLogic.h"

#include "app/base/DecimalText.h"
#include "app/core/AppContext.h"
#include "app/core/Prompter.h"
#include "io/IoTexts.h"
#include "link/ControllerLink.h"

#include <cstdio>

std::string CAnalogOutputLogic::SetCommand(int channel, double volts)
{
    char command[64] = {};
    // %f prints six decimals: channel 2 at 1.5 V gives #2D1.500000.
    std::snprintf(command, sizeof command, "#%dD%f", channel, volts);
    return command;
}

bool CAnalogOutputLogic::Set(int channel, const QString& typed)
{
    // Reset first, so every early return leaves an empty result and no success.
    m_result.clear();
    m_succeeded = false;
    if (channel < 1 || channel > kChannels)
        return false;
    const std::optional<double> volts = ParseDecimalReal(typed.trimmed().toStdString());
    if (!volts) {
        m_context.Prompter().Show(IoTexts().Text(IoText::kWarningTitle), IoTexts().Text(IoText::kNotANumber),
                                  PromptIcon::Warning);
        return false;
    }
    // The value is stored before sending, so Value reports it even when SendLine fails.
    m_values[static_cast<size_t>(channel - 1)] = *volts;
    const std::string command = SetCommand(channel, *volts);
    m_succeeded = m_context.Link().SendLine(command.c_str());
    m_result = m_succeeded
                   ? IoTexts().Text(IoText::kAnalogSet).arg(channel).arg(*volts, 0, 'f', 6)
                   : IoTexts().Text(IoText::kAnalogNotSet).arg(channel).arg(QString::fromStdString(command));
    return m_succeeded;
}
