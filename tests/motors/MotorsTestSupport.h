#pragma once

#include "support/PumpEvents.h"
#include "support/TestAppContext.h"
#include "tests/link/LinkTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>
#include <string>
#include <vector>

// The commands of the recorded vek_get_response calls, in order.
inline std::vector<std::string> SentCommands(const ScriptedVekControl& vek)
{
    std::vector<std::string> commands;
    const std::string prefix = "vek_get_response(1,\"";
    for (const std::string& call : vek.Calls()) {
        if (call.rfind(prefix, 0) != 0)
            continue;
        const size_t end = call.rfind("\",");
        commands.push_back(call.substr(prefix.size(), end - prefix.size()));
    }
    return commands;
}

// Those of the commands that start with prefix.
inline std::vector<std::string> SentCommandsStartingWith(const ScriptedVekControl& vek,
                                                         const std::string& prefix)
{
    std::vector<std::string> matching;
    for (const std::string& command : SentCommands(vek))
        if (command.rfind(prefix, 0) == 0)
            matching.push_back(command);
    return matching;
}

// A link on the scripted library with a context around it.
class MotorScriptedTest : public ScriptedLinkTest
{
protected:
    CTestAppContext context{link};
};
