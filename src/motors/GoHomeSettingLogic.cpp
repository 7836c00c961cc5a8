#include "motors/GoHomeSettingLogic.h"

#include "link/ControllerLink.h"
#include "link/ReplyNumbers.h"
#include "motors/HomingMethods.h"

#include <cstdio>
#include <string>

CGoHomeSettingLogic::CGoHomeSettingLogic(CControllerLink& link, int32_t motor) : m_link(link), m_motor(motor)
{
    m_values.firstSpeed = Ask(Variable(56));
    m_values.secondSpeed = Ask(Variable(57));
    m_values.acceleration = Ask(Variable(58));
    m_values.zeroOffset = Ask(Variable(59));
}

std::string CGoHomeSettingLogic::Variable(int number) const
{
    // The motor number written in front of the variable's two digits.
    char name[32];
    std::snprintf(name, sizeof name, "i%d%02d", m_motor, number);
    return name;
}

QString CGoHomeSettingLogic::Ask(const std::string& command)
{
    std::string reply;
    m_link.Query(command, reply, kReplySize + 1);
    return QString::fromStdString(reply);
}

int CGoHomeSettingLogic::ReadMethod()
{
    const int32_t method = ReplyToInt32(Ask(Variable(55)).toStdString());
    m_values.method = method >= 0 && method < static_cast<int32_t>(kHomingMethodCount) ? method : -1;
    return m_values.method;
}

void CGoHomeSettingLogic::Apply(const Values& values)
{
    m_values = values;
    const auto assign = [this](int number, const QString& text) {
        Ask(Variable(number) + "=" + text.toStdString());
    };
    // Without a chosen method the drive keeps the one it has.
    if (values.method >= 0)
        assign(55, QString::number(values.method));
    assign(56, values.firstSpeed);
    assign(57, values.secondSpeed);
    assign(58, values.acceleration);
    assign(59, values.zeroOffset);
}
