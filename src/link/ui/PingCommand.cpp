#include "link/ui/PingCommand.h"

#include <arpa/inet.h>

namespace {

constexpr qsizetype kMaxIpv4Length = 15; // "255.255.255.255"

} // namespace

bool IsSafePingTarget(const QString& text)
{
    // What the link itself accepts (dotted IPv4): a test that passes for a
    // host name the link then refuses would mislead. inet_pton takes nothing
    // else, so no option or second command can come through either.
    if (text.isEmpty() || text.size() > kMaxIpv4Length)
        return false;
    in_addr address{};
    // A character outside Latin-1 becomes '?', which inet_pton refuses.
    return ::inet_pton(AF_INET, text.toLatin1().constData(), &address) == 1;
}

QStringList PingArguments(const QString& target)
{
    return {QStringLiteral("-c"), QStringLiteral("3"), QStringLiteral("-W"), QStringLiteral("1"), target};
}
