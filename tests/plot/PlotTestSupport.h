#pragma once

#include "plot/core/PlotDialogLogic.h"
#include "support/PumpEvents.h"
#include "support/TestAppContext.h"
#include "tests/link/LinkTestSupport.h"

#include <QSignalSpy>

// The plot logic on the scripted controller library, the link open.
class PlotScriptedTest : public ScriptedLinkTest
{
protected:
    void SetUp() override
    {
        OpenLink();
        vek.SetReply("#1->", "#1->1000X [CS1]");
        vek.SetReply("#2->", "#2->1000Y [CS1]");
    }

    // Waits until the worker has finished what was started.
    static bool WaitIdle(const CPlotDialogLogic& logic, int timeoutMs = 20000)
    {
        return PumpUntil([&] { return !logic.IsBusy(); }, timeoutMs);
    }

    CTestAppContext context{link};
};
