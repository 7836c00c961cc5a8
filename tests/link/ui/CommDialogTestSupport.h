#pragma once

#include "app/core/ConnectionObserver.h"
#include "link/ControllerLink.h"
#include "link/ui/CommParasSetDlgLogic.h"
#include "link/ui/ProcessRunner.h"
#include "support/TestAppContext.h"
#include "tests/link/LinkTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Remembers each reconnection and whether the link was offline when told, as
// the terminal's welcome line reads it then.
class CRecordingObserver : public IConnectionObserver
{
public:
    struct Call
    {
        bool opened;
        bool offline;
    };

    explicit CRecordingObserver(const CControllerLink& link) : m_link(link) {}
    void OnReconnected(bool opened) override { calls.push_back({opened, m_link.IsOffline()}); }

    std::vector<Call> calls;

private:
    const CControllerLink& m_link;
};

// What a scripted runner was asked to run, and how its runs end.
struct RunScript
{
    struct Call
    {
        QString program;
        QStringList arguments;
        int timeoutMs;
    };

    ProcessOutcome outcome = ProcessOutcome::Succeeded;
    std::vector<Call> calls;
    std::function<void()> whileRunning; // called inside each run

    // The port test after a ping that passed.
    struct PortCall
    {
        std::string address;
        int port;
        int timeoutMs;
    };
    bool portListening = true;
    std::vector<PortCall> portCalls;
};

class CScriptedRunner : public IProcessRunner
{
public:
    explicit CScriptedRunner(RunScript& script) : m_script(script) {}
    ProcessOutcome Run(const QString& program, const QStringList& arguments, int timeoutMs) override
    {
        m_script.calls.push_back({program, arguments, timeoutMs});
        if (m_script.whileRunning)
            m_script.whileRunning();
        return m_script.outcome;
    }

private:
    RunScript& m_script;
};

// The application's pieces around a link on the scripted controller library,
// with Settings.ini in a folder of the test's own.
class CommDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    std::string SettingsPath() const { return app.SettingsPath(); }

    // The settings as the file holds them now.
    CCommSettings StoredSettings() const
    {
        CCommSettings stored(SettingsPath());
        stored.Read();
        return stored;
    }

    // Configures and opens the link as start-up does, then forgets the calls.
    void OpenLink()
    {
        ASSERT_TRUE(link.Configure(1, CControllerLink::kCommTcp, 5000, "127.0.0.1"));
        ASSERT_TRUE(link.Open());
        vek.Reset();
    }

    std::unique_ptr<IProcessRunner> Runner() { return std::make_unique<CScriptedRunner>(runs); }
    TcpPortProbe PortProbe()
    {
        return [this](const std::string& address, int port, int timeoutMs) {
            runs.portCalls.push_back({address, port, timeoutMs});
            return runs.portListening;
        };
    }

    ScriptedVekControl vek{kScriptedLibrary};
    CControllerLink link{kScriptedLibrary};
    CTestAppContext app{link};
    // The pieces of the context under the names the tests use.
    QTemporaryDir& folder = app.folder;
    CCommSettings& commSettings = app.comm;
    CToolSettings& toolSettings = app.tool;
    CRecordingPrompter& prompter = app.prompter;
    CRecordingFileChooser& fileChooser = app.chooser;
    CAppContext& context = app.context;
    CRecordingObserver observer{link};
    RunScript runs;
};
