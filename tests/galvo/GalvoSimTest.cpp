// The galvanometer windows' logic against vek-sim through the real
// controller library: what Apply writes comes back on Refresh, a figure keeps
// the controller busy while it draws, and correction sets and their file
// round-trip.

#include "SimProcess.h"
#include "app/base/DecimalText.h"
#include "galvo/GalvoControlDlgLogic.h"
#include "galvo/GalvoCorrectDialogLogic.h"
#include "tests/galvo/GalvoTestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <memory>

namespace {

// Drives the galvanometer control and correction windows' logic through a real CControllerLink
// against a vek-sim child process over TCP, so each check reads back what the simulated controller
// now holds. SetUp must run in order: skip when the simulator is absent, shorten the library
// timeout, create the state folder, start the simulator, then configure and open the link on its
// port before the shared context gets the recording log. Tests use Ask to send raw controller
// commands, both to set up controller state before the logic runs and to check what Apply,
// Refresh, Save or LoadFromFile wrote.
class GalvoSimTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp, so without the simulator the link stays closed and the
        // test body does not run.
        if (vektest::CSimProcess::Program().empty())
            GTEST_SKIP() << "vek-sim was not built";
        ::setenv("VEK_TIMEOUT_MS", "2000", 1);
        ASSERT_TRUE(m_folder.isValid());
        QDir(m_folder.path()).mkpath(QStringLiteral("state"));
        m_sim = std::make_unique<vektest::CSimProcess>(Path("state"), Path("sim.log"));
        // A failed start prints the simulator's log, the only record of why it did not come up.
        ASSERT_TRUE(m_sim->Start()) << m_sim->Log();
        ASSERT_TRUE(link.Configure(1, CControllerLink::kCommTcp, m_sim->Port(), "127.0.0.1"));
        ASSERT_TRUE(link.Open());
        // Routes the logic's output window text into log, which the file round-trip test reads
        // back.
        context.Get().SetOutputLog(&log);
    }

    std::string Path(const char* name) const { return QDir(m_folder.path()).filePath(name).toStdString(); }

    // Sends one command with 1024 as the reply limit; a failed query is a non-fatal failure naming
    // the command, and an empty reply is returned so the test goes on.
    std::string Ask(const std::string& command)
    {
        std::string reply;
        EXPECT_TRUE(link.Query(command, reply, 1024)) << command;
        return reply;
    }

    QTemporaryDir m_folder;
    std::unique_ptr<vektest::CSimProcess> m_sim;
    CControllerLink link;
    // context takes link by reference, and members are built in declaration order, so link must
    // stay declared before it.
    CTestAppContext context{link};
    RecordingLog log;
};

TEST_F(GalvoSimTest, ApplyThenRefreshShowsWhatWasApplied)
{
    CGalvoControlDlgLogic logic(context.Get());
    CGalvoControlDlgLogic::Values& values = logic.Current();
    // Index 2 is CS3, as the reopened window below shows; the X and Y fields get distinct values
    // so a mix-up between them fails a check.
    values.coordSystemIndex = 2;
    values.xMotor = 7;
    values.yMotor = 8;
    values.xNumerator = 1000;
    values.xDenominator = 3;
    values.yNumerator = 2500;
    values.yDenominator = 1;
    values.speed = 40;
    // On failure the last message box text is printed, which says why Apply was refused.
    ASSERT_TRUE(logic.Apply()) << context.prompter.LastCall()->text.toStdString();
    EXPECT_EQ(context.prompter.LastCall()->text, "Save success!");

    // A window opened afresh on CS3 reads it all back from the controller.
    CGalvoControlDlgLogic reopened(context.Get());
    // xMotor is zeroed first so the 7 checked below can only come from Refresh.
    reopened.Current().coordSystemIndex = 2;
    reopened.Current().xMotor = 0;
    reopened.Refresh();
    const CGalvoControlDlgLogic::Values& read = reopened.Current();
    EXPECT_EQ(read.xMotor, 7);
    EXPECT_EQ(read.yMotor, 8);
    EXPECT_EQ(read.xNumerator, 1000u);
    EXPECT_EQ(read.xDenominator, 3);
    EXPECT_EQ(read.yNumerator, 2500u);
    EXPECT_EQ(read.yDenominator, 1);
    EXPECT_EQ(read.speed, 40u);
    EXPECT_EQ(read.typeText, "Digital mirror");
    EXPECT_FALSE(read.exchange);
    EXPECT_EQ(Ask("I700"), "0") << "taken out of ordinary use";
    // The speed of 40 that Apply wrote is read back raw from the controller.
    EXPECT_EQ(Ask("I5384"), "40");
}

TEST_F(GalvoSimTest, AnAskedExchangeIsWrittenOnceAndRepeatedRefreshesKeepIt)
{
    // Sets up, through raw commands, the state the window reads: two axis assignments, then I502=2
    // and I602=3 so a swap shows as 3 and 2.
    Ask("&2");
    Ask("#5->1000X");
    Ask("#6->1000Y");
    Ask("I502=2");
    Ask("I602=3");
    CGalvoControlDlgLogic logic(context.Get());
    logic.Current().exchange = true;
    // Three refreshes with exchange asked: the swapped values must hold after each, so the swap is
    // written once and not toggled back by the next Refresh.
    for (int refresh = 0; refresh < 3; ++refresh) {
        logic.Refresh();
        EXPECT_EQ(logic.Current().typeText, "Analog vibration mirror");
        EXPECT_TRUE(logic.Current().exchange);
        EXPECT_EQ(Ask("I502"), "3") << "refresh " << refresh;
        EXPECT_EQ(Ask("I602"), "2") << "refresh " << refresh;
    }
}

TEST_F(GalvoSimTest, TheRectangleStreamsAndQueryPrEndsIdleOnceItIsDrawn)
{
    // The speed of 50 set here is what the 1500 ms lower bound below rests on.
    Ask("&1");
    Ask("I5184=50");
    CGalvoControlDlgLogic logic(context.Get());
    logic.Current().side = 20; // 80 mm of marking at 50 mm/s, plus the jumps
    logic.Current().laserSwitching = true;
    bool busySeen = false;
    // The timer fires while RunFigure is still waiting for the figure, so RunFigure must process
    // events; QueryPR then reports the controller busy mid-draw.
    QTimer::singleShot(300, [&] { busySeen = link.QueryPR(); });
    QElapsedTimer clock;
    clock.start();
    // 80 mm at 50 mm/s is 1.6 s of marking, so Drawn can only come back after at least 1500 ms.
    EXPECT_EQ(logic.RunFigure(GalvoFigure::Rectangle), CGalvoControlDlgLogic::FigureOutcome::Drawn);
    EXPECT_GE(clock.elapsed(), 1500) << "the controller draws at the coordinate system's speed";
    EXPECT_TRUE(busySeen) << "busy while it draws";
    // Once Drawn is returned the controller is already idle.
    EXPECT_FALSE(link.QueryPR());
    EXPECT_EQ(logic.StatusText(), "Rectangle test: the controller has drawn the figure.");
    // Success shows no message box.
    EXPECT_EQ(context.prompter.CallCount(), 0u);
    EXPECT_EQ(Ask("GMBUFCNT"), "11") << "every line of the figure reached the buffer";
}

TEST_F(GalvoSimTest, CorrectionSetAppliedLoadsBackTheSame)
{
    CGalvoCorrectDialogLogic logic(context.Get());
    // Step moves the selected table; three steps of +1 from table 1 reach 4.
    for (int step = 0; step < 3; ++step)
        logic.Step(1); // table 4
    CGalvoCorrectDialogLogic::Texts texts;
    texts.table = "4";
    // The fifteen numbers map in order to LF, BSX, BSY, KNX, KPX, KNY, KPY, DNX, DPX, DNY, DPY,
    // TNX, TPX, TNY, TPY, as the command text below shows: "163" becomes LF163 and "110" becomes
    // BSX110.
    texts.numbers = {"163", "110",  "95.5", "0.95", "1.05", "1", "1.2", "-2.5",
                     "0",   "4.75", "0",    "0.05", "0",    "0", "-0.1"};
    texts.rvx = true;
    texts.swt = true;
    ASSERT_TRUE(logic.Save(texts));
    // A copy of the values after Save, to compare with a fresh window.
    const CGalvoCorrectDialogLogic::Values applied = logic.Current();

    CGalvoCorrectDialogLogic reloaded(context.Get());
    // Stepping down wraps from table 1 to 8, so five steps land on 4 again, and the equality below
    // shows the new window holds the controller's values for it.
    for (int step = 0; step < 5; ++step)
        reloaded.Step(-1); // 8, 7, 6, 5, 4
    EXPECT_EQ(reloaded.Current(), applied);
    EXPECT_EQ(reloaded.CommandText(),
              "SGCP 4 BSX110 BSY95.5 LF163 KNX0.95 KPX1.05 KNY1 KPY1.2 DNX-2.5 DPX0 DNY4.75 "
              "DPY0 TNX0.05 TPX0 TNY0 TPY-0.1 SWT1 RVX1 RVY0");
}

TEST_F(GalvoSimTest, TheCorrectionFileKeepsAllTablesAndRestoresThem)
{
    // Moves tables 2 and 7 off their defaults and records the replies for 2, 7 and an untouched 1
    // as the state the file must restore.
    Ask("SGCP 2 LF120 KNX0.8 RVY1");
    Ask("SGCP 7 BSX300 TPY0.02");
    const std::string before = Ask("SGCP 2") + Ask("SGCP 7") + Ask("SGCP 1");
    CGalvoCorrectDialogLogic logic(context.Get());
    const QString path = QString::fromStdString(Path("tables.txt"));
    // The log line counts 8 tables, so the file holds every table, not only the changed ones.
    ASSERT_TRUE(logic.SaveToFile(path));
    EXPECT_EQ(log.lines.back().text, "Correction parameters of 8 tables saved to " + path + ".\r\n");

    // All three tables are altered, table 1 included, so the load must restore each of them.
    Ask("SGCP 2 LF60 KNX1 RVY0");
    Ask("SGCP 7 BSX50 TPY0");
    Ask("SGCP 1 DNX3");
    ASSERT_TRUE(logic.LoadFromFile(path));
    EXPECT_EQ(Ask("SGCP 2") + Ask("SGCP 7") + Ask("SGCP 1"), before);

    // A broken copy changes nothing on the controller.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("SGCP 3 LF2\n");
    file.close();
    Ask("SGCP 2 LF61");
    EXPECT_FALSE(logic.LoadFromFile(path));
    EXPECT_NE(Ask("SGCP 2").find("LF61"), std::string::npos);
    EXPECT_EQ(context.prompter.LastCall()->text,
              path + ", line 10: a value lies outside its range. Nothing was loaded.");
}

} // namespace
