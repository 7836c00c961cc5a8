#pragma once

#include "support/PumpEvents.h"
#include "support/RecordingLog.h"
#include "support/TestAppContext.h"
#include "tests/link/LinkTestSupport.h"

#include <string>
#include <vector>

// What went to the controller, in order: queries as sent, streamed lines
// with "> " in front.
inline std::vector<std::string> Traffic(const ScriptedVekControl& vek)
{
    std::vector<std::string> traffic;
    const std::string query = "vek_get_response(1,\"";
    const std::string line = "vek_send_line(1,\"";
    for (const std::string& call : vek.Calls()) {
        if (call.rfind(query, 0) == 0)
            traffic.push_back(call.substr(query.size(), call.rfind("\",") - query.size()));
        else if (call.rfind(line, 0) == 0)
            traffic.push_back("> " + call.substr(line.size(), call.rfind("\")") - line.size()));
    }
    return traffic;
}

// A link on the scripted library with a context and an output window around it.
class GalvoScriptedTest : public ScriptedLinkTest
{
protected:
    void SetUp() override
    {
        OpenLink();
        context.Get().SetOutputLog(&log);
    }

    // The texts of the message boxes shown, in order.
    std::vector<QString> Messages() const
    {
        std::vector<QString> texts;
        for (const auto& call : context.prompter.Calls())
            texts.push_back(call.text);
        return texts;
    }

    CTestAppContext context{link};
    RecordingLog log;
};
