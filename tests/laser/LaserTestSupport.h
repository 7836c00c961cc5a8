#pragma once

#include "app/base/ToolSettings.h"
#include "tests/motors/MotorsTestSupport.h"
#include "vek/vek.h"

#include <QString>
#include <string>
#include <vector>

// A link on the scripted controller library, opened, with a context around it.
class LaserScriptedTest : public ScriptedLinkTest
{
protected:
    void SetUp() override { OpenLink(); }

    std::vector<std::string> Sent() const { return SentCommands(vek); }

    // The texts of the messages shown so far.
    std::vector<QString> Shown()
    {
        std::vector<QString> texts;
        for (const auto& call : context.Prompter().Calls())
            texts.push_back(call.text);
        return texts;
    }

    CTestAppContext context{link};
};
