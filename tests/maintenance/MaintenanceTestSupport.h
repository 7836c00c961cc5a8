#pragma once

#include "SimProcess.h"
#include "link/ControllerLink.h"
#include "support/PumpEvents.h"
#include "support/RecordingLog.h"
#include "support/TestAppContext.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// The maintenance windows' world: vek-sim on a free loopback port with a
// state folder of its own, a link to it through the real libvek.so, and the
// recording prompter and file chooser. Fixtures that need other simulator
// options override SimArguments.
class MaintenanceSimTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (vektest::CSimProcess::Program().empty())
            GTEST_SKIP() << "vek-sim was not built";
        ::setenv("VEK_TIMEOUT_MS", "3000", 1);
        ASSERT_TRUE(folder.isValid());
        context.SetOutputLog(&output);
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("state")));
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("files")));
        sim = std::make_unique<vektest::CSimProcess>(Path("state").toStdString(),
                                                     Path("sim.log").toStdString());
        ASSERT_TRUE(sim->Start(SimArguments())) << sim->Log();
        ASSERT_TRUE(link.IsLibraryLoaded()) << link.LibraryLoad().WarningText();
        ASSERT_TRUE(link.Configure(1, CControllerLink::kCommTcp, sim->Port(), "127.0.0.1"));
        ASSERT_TRUE(link.Open());
    }

    void TearDown() override
    {
        link.Close();
        if (sim)
            sim->Stop();
    }

    virtual std::vector<std::string> SimArguments() const { return {}; }

    QString Path(const QString& name) const { return QString::fromStdString(app.Path(name.toStdString())); }
    // A file the user picks or saves, in a folder of its own.
    QString UserFile(const QString& name) const { return Path(QStringLiteral("files/") + name); }

    static QByteArray ReadAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static bool WriteAll(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }

    std::string Query(const std::string& command)
    {
        std::string reply;
        EXPECT_TRUE(link.Query(command, reply)) << command;
        return reply;
    }

    QString LastPromptText() const { return prompter.LastCall() ? prompter.LastCall()->text : QString(); }

    CControllerLink link{kDefaultVekLibraryName};
    CTestAppContext app{link};
    // The pieces of the context under the names the tests use.
    QTemporaryDir& folder = app.folder;
    CCommSettings& commSettings = app.comm;
    CToolSettings& toolSettings = app.tool;
    CRecordingPrompter& prompter = app.prompter;
    CRecordingFileChooser& chooser = app.chooser;
    CAppContext& context = app.context;
    RecordingLog output; // the output window
    // Declared last: the simulator stops before its state folder goes.
    std::unique_ptr<vektest::CSimProcess> sim;
};

inline LoggedLine ResultLine(const QString& text)
{
    return {text + QStringLiteral("\r\n"), IOutputLog::kInformation};
}
inline LoggedLine FailureLine(const QString& text)
{
    return {text + QStringLiteral("\r\n"), IOutputLog::kFailure};
}
