#include "link/ui/PingCommand.h"

namespace {

constexpr qsizetype kMaxHostNameLength = 253;

bool IsAsciiLetterOrDigit(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

} // namespace

bool IsSafePingTarget(const QString& text)
{
    if (text.isEmpty() || text.size() > kMaxHostNameLength || !IsAsciiLetterOrDigit(text.front()))
        return false;
    for (const QChar c : text) {
        if (!IsAsciiLetterOrDigit(c) && c != QLatin1Char('.') && c != QLatin1Char('-'))
            return false;
    }
    return true;
}

QStringList PingArguments(const QString& target)
{
    return {QStringLiteral("-c"), QStringLiteral("3"), QStringLiteral("-W"), QStringLiteral("1"), target};
}
