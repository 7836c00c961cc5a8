/*
 * Reads and writes one motor's drive homing variables as text through AskController, naming each
 * as "i" plus the motor number plus a two-digit item. The constructor reads items 56 to 59 at
 * once, and ReadMethod reads item 55 when the dialog fills its list.
 */
#include "motors/GoHomeSettingLogic.h"

#include "app/base/DecimalText.h"
#include "link/ControllerLink.h"
#include "link/ControllerQueries.h"
#include "motors/HomingMethods.h"

#include <cstdio>
#include <string>

CGoHomeSettingLogic::CGoHomeSettingLogic(CControllerLink& link, int32_t motor) : m_link(link), m_motor(motor)
{
    m_values.firstSpeed = QString::fromStdString(AskController(m_link, Variable(56), kReplySize + 1));
    m_values.secondSpeed = QString::fromStdString(AskController(m_link, Variable(57), kReplySize + 1));
    m_values.acceleration = QString::fromStdString(AskController(m_link, Variable(58), kReplySize + 1));
    m_values.zeroOffset = QString::fromStdString(AskController(m_link, Variable(59), kReplySize + 1));
}

std::string CGoHomeSettingLogic::Variable(int number) const
{
    // The motor number written in front of the variable's two digits.
    char name[32];
    // Motor 3 and item 56 give "i356"; motor 12 gives "i1256".
    std::snprintf(name, sizeof name, "i%d%02d", m_motor, number);
    return name;
}

int CGoHomeSettingLogic::ReadMethod()
{
    const int32_t method = ReadDecimalInt(AskController(m_link, Variable(55), kReplySize + 1));
    // Only 0 to 35 are list rows; any other value becomes -1, meaning no selection.
    m_values.method = method >= 0 && method < static_cast<int32_t>(kHomingMethodCount) ? method : -1;
    return m_values.method;
}

void CGoHomeSettingLogic::Apply(const Values& values)
{
    // The values are stored before any write, and every reply is ignored.
    m_values = values;
    const auto assign = [this](int number, const QString& text) {
        AskController(m_link, Variable(number) + "=" + text.toStdString(), kReplySize + 1);
    };
    // Without a chosen method the drive keeps the one it has.
    if (values.method >= 0)
        assign(55, QString::number(values.method));
    assign(56, values.firstSpeed);
    assign(57, values.secondSpeed);
    assign(58, values.acceleration);
    assign(59, values.zeroOffset);
}
