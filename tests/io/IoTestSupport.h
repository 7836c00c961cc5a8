#pragma once

#include "support/PumpEvents.h"
#include "support/TestAppContext.h"
#include "tests/link/LinkTestSupport.h"

#include <string>
#include <vector>

// The calls to one library entry, with their arguments as recorded
// ("vek_l32exout_write(1,1,64)" gives "1,1,64").
inline std::vector<std::string> CallsTo(const ScriptedVekControl& vek, const std::string& entry)
{
    std::vector<std::string> arguments;
    const std::string prefix = entry + "(";
    for (const std::string& call : vek.Calls()) {
        if (call.rfind(prefix, 0) == 0)
            arguments.push_back(call.substr(prefix.size(), call.size() - prefix.size() - 1));
    }
    return arguments;
}

// A link on the scripted library with a context around it.
class IoScriptedTest : public ScriptedLinkTest
{
protected:
    void SetUp() override { OpenLink(); }

    CTestAppContext context{link};
};
