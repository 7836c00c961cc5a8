// The communication settings dialog's logic on the scripted controller
// library: filling the edits, applying (reconnecting and saving) and the
// connection tests with a scripted ping.

#include "link/ui/CommParasSetDlgLogic.h"

#include "tests/link/ui/CommDialogTestSupport.h"

#include <QFile>
#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr int kRs232 = CControllerLink::kCommRs232;
constexpr int kTcp = CControllerLink::kCommTcp;
constexpr int kPcie = CControllerLink::kCommPcie;

// Sets one distinct value in each stored field, so a test can tell which field the dialog showed
// or saved. The logic shares the base class's context and observer, gets a scripted runner that
// writes into `runs`, and gets a port probe that reads and records through `runs` as well.
class CommParasSetDlgLogicTest : public CommDialogTest
{
protected:
    void SetUp() override
    {
        CommDialogTest::SetUp();
        commSettings.ipAddress = "10.1.2.3";
        commSettings.ipPort = 6000;
        commSettings.serialPort = 4;
        commSettings.serialParas = "9600,E,7,2";
    }

    // A dialog opened on the stored type, the edits then changed by the user.
    CCommParasSetDlgLogic& Opened(int type, const QString& parameter, const QString& portText)
    {
        // The stored type must be set before Initialise, which reads it to choose the edits.
        // SetEdits afterwards stands for the user's typing and replaces what Initialise filled in.
        commSettings.commType = type;
        logic.Initialise();
        logic.SetEdits(parameter, portText);
        return logic;
    }

    // Gives an empty QString when no prompt has been shown, so tests can compare text without
    // dereferencing a missing call.
    QString LastText() const { return prompter.LastCall() ? prompter.LastCall()->text : QString(); }

    // Declared in the derived class, so every base member it refers to is already built. Runner()
    // makes a fresh CScriptedRunner bound to `runs`, so ping outcomes are scripted through
    // `runs.outcome`.
    CCommParasSetDlgLogic logic{context, observer, Runner(), PortProbe()};
};

TEST_F(CommParasSetDlgLogicTest, TypeListHoldsTheThreeTypesInTheirOrder)
{
    EXPECT_THAT(CCommParasSetDlgLogic::TypeNames(), ElementsAre("RS232", "TCP/IP", "PCIE"));
}

TEST_F(CommParasSetDlgLogicTest, OpeningFillsTheEditsOfTheStoredType)
{
    struct Case
    {
        int stored;
        int type;
        const char* parameter;
        const char* port;
    };
    // Stored 7 and -1 are no link type, and both open on TCP with the TCP values. PCIE shows an
    // empty parameter and port "0".
    const Case cases[] = {
        {kRs232, kRs232, "9600,E,7,2", "4"}, {kTcp, kTcp, "10.1.2.3", "6000"}, {kPcie, kPcie, "", "0"},
        {7, kTcp, "10.1.2.3", "6000"}, // no such type in the file: the default type
        {-1, kTcp, "10.1.2.3", "6000"},
    };
    // The same logic object is initialised again for each case, so Initialise must refill the type
    // and both edits every time rather than keep the last ones.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        commSettings.commType = c.stored;
        logic.Initialise();
        EXPECT_EQ(logic.Type(), c.type);
        EXPECT_EQ(logic.Parameter(), c.parameter);
        EXPECT_EQ(logic.PortText(), c.port);
    }
}

TEST_F(CommParasSetDlgLogicTest, ChangingTheTypeShowsItsStoredValuesAndPcieKeepsTheEdits)
{
    // Switching to PCIE keeps "typed" and "77" as typed. Switching to RS232 or TCP replaces the
    // edits with that type's stored values.
    Opened(kTcp, "typed", "77");
    logic.SelectType(kPcie);
    EXPECT_EQ(logic.Parameter(), "typed");
    EXPECT_EQ(logic.PortText(), "77");
    logic.SelectType(kRs232);
    EXPECT_EQ(logic.Parameter(), "9600,E,7,2");
    EXPECT_EQ(logic.PortText(), "4");
    logic.SelectType(kTcp);
    EXPECT_EQ(logic.Parameter(), "10.1.2.3");
    EXPECT_EQ(logic.PortText(), "6000");
    // 3 is not a type number here, so the selection stays on TCP, the type selected last.
    logic.SelectType(3);
    EXPECT_EQ(logic.Type(), kTcp) << "an unknown type is ignored";
}

TEST_F(CommParasSetDlgLogicTest, ConfirmReconnectsAndStoresTheEditsOfItsTypeOnly)
{
    struct Case
    {
        int type;
        const char* parameter;
        int port;
        // What Settings.ini holds afterwards.
        const char* ipAddress;
        int ipPort;
        const char* serialParas;
        int serialPort;
    };
    const Case cases[] = {
        {kRs232, "115200,N,8,1", 2, "10.1.2.3", 6000, "115200,N,8,1", 2},
        {kTcp, "127.0.0.1", 5001, "127.0.0.1", 5001, "9600,E,7,2", 4},
        {kPcie, "/run/vek.sock", 9, "10.1.2.3", 6000, "9600,E,7,2", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Each case starts with no Settings.ini and resets the in-memory fields, because the
        // previous case's Apply changed them.
        QFile::remove(QString::fromStdString(SettingsPath()));
        commSettings.ipAddress = "10.1.2.3";
        commSettings.ipPort = 6000;
        commSettings.serialPort = 4;
        commSettings.serialParas = "9600,E,7,2";
        observer.calls.clear();
        prompter.Clear();
        OpenLink();
        // Starting offline shows that Apply clears the flag itself before it tells the observer.
        link.SetOffline(); // as start-up leaves it when the controller was missing

        Opened(c.type, c.parameter, QString::number(c.port));
        EXPECT_TRUE(logic.Apply()) << "the dialog closes";

        const std::string configured = "vek_config(1," + std::to_string(c.type) + "," +
                                       std::to_string(c.port) + ",\"" + c.parameter + "\")";
        // OpenLink cleared the recorded calls, so only Apply's own sequence shows: close, then
        // configure, then open.
        EXPECT_THAT(vek.Calls(), ElementsAre("vek_close(1)", configured, "vek_open(1)"));
        EXPECT_TRUE(link.IsOpen());
        EXPECT_FALSE(link.IsOffline());
        ASSERT_EQ(observer.calls.size(), 1u);
        EXPECT_TRUE(observer.calls[0].opened);
        // The observer records IsOffline at the moment it is called. False here means the link was
        // marked online before the observer was told.
        EXPECT_FALSE(observer.calls[0].offline) << "the welcome line reads the link online";
        EXPECT_EQ(prompter.CallCount(), 0u);

        // Read back from the file, not from memory, so the check covers what the next start will
        // see.
        const CCommSettings stored = StoredSettings();
        EXPECT_EQ(stored.commType, c.type);
        EXPECT_EQ(stored.ipAddress, c.ipAddress);
        EXPECT_EQ(stored.ipPort, c.ipPort);
        EXPECT_EQ(stored.serialParas, c.serialParas);
        EXPECT_EQ(stored.serialPort, c.serialPort);
    }
}

TEST_F(CommParasSetDlgLogicTest, ConfirmRepairsASettingsFileWhoseReadStoppedEarly)
{
    // Start-up read a file with an empty value and kept going on defaults;
    // what the user confirms must be what the next start reads.
    struct Case
    {
        const char* name;
        const char* settings;
        int type;
        const char* parameter;
        int port;
        // A fresh read of the file afterwards.
        const char* ipAddress;
        int ipPort;
        const char* serialParas;
        int serialPort;
    };
    const char* emptyAddress = "[CommParas]\r\nCommType=1\r\nIPAddress=\r\nIPPort=6000\r\nSerialPort=7\r\n"
                               "SerialParas=9600,E,7,2\r\n";
    const char* emptySerial = "[CommParas]\r\nCommType=1\r\nIPAddress=10.1.1.1\r\nIPPort=6000\r\n"
                              "SerialPort=7\r\nSerialParas=\r\n";
    const Case cases[] = {
        // Confirmed as shown: the defaults the dialog showed are the choice.
        {"TCP/IP as shown", emptyAddress, kTcp, "192.6.6.6", 5000, "192.6.6.6", 5000, "9600,E,7,2", 7},
        {"TCP/IP changed", emptyAddress, kTcp, "127.0.0.1", 5001, "127.0.0.1", 5001, "9600,E,7,2", 7},
        // The address nobody confirmed is repaired; its port keeps the file's value.
        {"RS232", emptyAddress, kRs232, "115200,N,8,1", 3, "192.6.6.6", 6000, "115200,N,8,1", 3},
        {"TCP/IP, serial left", emptySerial, kTcp, "10.1.1.1", 6000, "10.1.1.1", 6000, "115200,N,8,1", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(QString::fromStdString(SettingsPath()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.settings);
        file.close();
        // Replaces the in-memory settings with what a read of this file gives, as start-up would
        // have them.
        commSettings = CCommSettings(SettingsPath());
        ASSERT_FALSE(commSettings.Read());
        OpenLink();

        Opened(c.type, c.parameter, QString::number(c.port));
        ASSERT_TRUE(logic.Apply());

        CCommSettings fresh(SettingsPath());
        // A full read now proves that every key was written back with a value.
        ASSERT_TRUE(fresh.Read()) << "the file reads whole again";
        EXPECT_EQ(fresh.commType, c.type);
        EXPECT_EQ(fresh.ipAddress, c.ipAddress);
        EXPECT_EQ(fresh.ipPort, c.ipPort);
        EXPECT_EQ(fresh.serialParas, c.serialParas);
        EXPECT_EQ(fresh.serialPort, c.serialPort);
    }
}

TEST_F(CommParasSetDlgLogicTest, LinkThatDoesNotOpenGoesOfflineWithTheSettingsSaved)
{
    OpenLink();
    // Scripted after OpenLink, so only Apply's open fails, not the start-up open.
    vek.SetStatus("vek_open", VEK_E_CONNECT);
    Opened(kTcp, "127.0.0.2", "5002");

    EXPECT_FALSE(logic.Apply()) << "the dialog stays open";

    EXPECT_FALSE(link.IsOpen());
    EXPECT_TRUE(link.IsOffline());
    ASSERT_EQ(observer.calls.size(), 1u);
    EXPECT_FALSE(observer.calls[0].opened);
    EXPECT_TRUE(observer.calls[0].offline) << "the welcome line reads the link offline";
    ASSERT_EQ(prompter.CallCount(), 1u);
    EXPECT_EQ(prompter.LastCall()->title, "VerUda");
    EXPECT_EQ(LastText(), "Communication parameter error, switched to offline mode!");
    EXPECT_EQ(prompter.LastCall()->icon, PromptIcon::Warning);
    // The settings are saved even though the link went offline.
    const CCommSettings stored = StoredSettings();
    EXPECT_EQ(stored.commType, kTcp);
    EXPECT_EQ(stored.ipAddress, "127.0.0.2");
    EXPECT_EQ(stored.ipPort, 5002);

    // Confirming again once the controller answers brings the link back.
    vek.SetStatus("vek_open", VEK_OK);
    // Apply again with the same edits once vek_open succeeds.
    EXPECT_TRUE(logic.Apply());
    EXPECT_TRUE(link.IsOpen());
    EXPECT_FALSE(link.IsOffline());
}

TEST_F(CommParasSetDlgLogicTest, RefusedConfigurationWritesNothingAndKeepsTheOfflineFlag)
{
    // Covers both starting states, because a refused configuration must leave the offline flag as
    // it found it.
    for (const bool offline : {false, true}) {
        SCOPED_TRACE(offline);
        observer.calls.clear();
        prompter.Clear();
        // Clears the status scripted in the previous pass so it does not reach OpenLink.
        vek.Reset();
        OpenLink();
        if (offline)
            link.SetOffline();
        vek.SetStatus("vek_config", VEK_E_ARG);
        Opened(kTcp, "no-such-address", "5000");

        EXPECT_FALSE(logic.Apply());

        // No vek_open follows a refused configuration, and the link stays closed after the close.
        EXPECT_THAT(vek.Calls(), ElementsAre("vek_close(1)", R"(vek_config(1,1,5000,"no-such-address"))"));
        EXPECT_FALSE(link.IsOpen());
        EXPECT_EQ(link.IsOffline(), offline);
        EXPECT_THAT(observer.calls, IsEmpty());
        EXPECT_EQ(LastText(), "Communication is not held!");
        EXPECT_EQ(prompter.CallCount(), 1u);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(SettingsPath()))) << "nothing written";
        // The refused address sits in memory only. The file was never written.
        EXPECT_EQ(commSettings.ipAddress, "no-such-address") << "changed in memory only";
    }
}

TEST_F(CommParasSetDlgLogicTest, ParameterTooLongForTheLinkIsRefusedLikeABadOne)
{
    OpenLink();
    // A 50-character RS232 parameter. Only vek_close is recorded, so the length is refused after
    // the close and before any configuration.
    Opened(kRs232, QString(50, QLatin1Char('9')), "1");
    EXPECT_FALSE(logic.Apply());
    EXPECT_EQ(LastText(), "Communication is not held!");
    EXPECT_THAT(vek.Calls(), ElementsAre("vek_close(1)")) << "the library is never handed the text";
    EXPECT_FALSE(QFile::exists(QString::fromStdString(SettingsPath())));
}

TEST_F(CommParasSetDlgLogicTest, PortThatIsNoUnsignedNumberStopsEveryActionBeforeItStarts)
{
    OpenLink();
    // Empty, letters, a sign, trailing junk, 4294967296 (2^32) and 2147483648 (2^31) are all
    // refused. The last fits in 32 unsigned bits, so the limit is the signed int maximum,
    // 2147483647.
    for (const char* port : {"", "abc", "-1", "12x", "4294967296", "2147483648"}) {
        SCOPED_TRACE(port);
        prompter.Clear();
        Opened(kTcp, "127.0.0.1", port);
        EXPECT_FALSE(logic.Apply());
        logic.Test();
        // After Clear, Apply and Test each prompt once, so each pass expects two calls.
        EXPECT_EQ(prompter.CallCount(), 2u);
        EXPECT_EQ(LastText(), "Please enter an unsigned integer.");
    }
    // No port check reached the library, the runner or the observer, and the link opened by
    // OpenLink is left open.
    EXPECT_THAT(vek.Calls(), IsEmpty());
    EXPECT_TRUE(link.IsOpen());
    EXPECT_THAT(runs.calls, IsEmpty());
    EXPECT_THAT(observer.calls, IsEmpty());
}

TEST_F(CommParasSetDlgLogicTest, SettingsThatCannotBeSavedAreReported)
{
    // The folder "missing" does not exist, so saving Settings.ini there fails while the link
    // itself still opens.
    CCommSettings unwritable(folder.filePath(QStringLiteral("missing/Settings.ini")).toStdString());
    CAppContext elsewhere(link, unwritable, toolSettings, prompter, fileChooser);
    // Built without a port probe argument. Only Apply is exercised here.
    CCommParasSetDlgLogic logicElsewhere(elsewhere, observer, Runner());
    logicElsewhere.Initialise();
    logicElsewhere.SetEdits(QStringLiteral("127.0.0.1"), QStringLiteral("5000"));

    EXPECT_TRUE(logicElsewhere.Apply()) << "the link is open all the same";
    EXPECT_EQ(LastText(), "Save failure!");
    EXPECT_EQ(prompter.LastCall()->icon, PromptIcon::Error);
}

TEST_F(CommParasSetDlgLogicTest, NetworkTestPingsTheAddressThenTriesThePortAndNamesTheStepThatFailed)
{
    struct Case
    {
        ProcessOutcome outcome;
        bool portListening;
        const char* text;
        PromptIcon icon;
        size_t portCalls;
    };
    // Only a ping that Succeeded goes on to the port probe. Failed, TimedOut and FailedToStart all
    // give the same "does not answer ping" line and no port call.
    const Case cases[] = {
        {ProcessOutcome::Succeeded, true, "IP:127.0.0.1Normal communication!", PromptIcon::Information, 1},
        {ProcessOutcome::Succeeded, false,
         "IP:127.0.0.1Communication exception!\nHost 127.0.0.1 answers ping, nothing listens on port 5999.",
         PromptIcon::Warning, 1},
        {ProcessOutcome::Failed, true,
         "IP:127.0.0.1Communication exception!\nHost 127.0.0.1 does not answer ping.", PromptIcon::Warning,
         0},
        {ProcessOutcome::TimedOut, true,
         "IP:127.0.0.1Communication exception!\nHost 127.0.0.1 does not answer ping.", PromptIcon::Warning,
         0},
        {ProcessOutcome::FailedToStart, true,
         "IP:127.0.0.1Communication exception!\nHost 127.0.0.1 does not answer ping.", PromptIcon::Warning,
         0},
    };
    // Opened once. Each case only rescripts `runs`, and the link is never opened, so no library
    // call is expected.
    Opened(kTcp, "127.0.0.1", "5999");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        runs.calls.clear();
        runs.portCalls.clear();
        runs.outcome = c.outcome;
        runs.portListening = c.portListening;
        logic.Test();
        ASSERT_EQ(runs.calls.size(), 1u);
        EXPECT_EQ(runs.calls[0].program, "ping");
        // ping is sent 3 echo requests with a 1-second wait each, and the runner is given a 5000
        // ms overall limit.
        EXPECT_THAT(runs.calls[0].arguments, ElementsAre("-c", "3", "-W", "1", "127.0.0.1"));
        EXPECT_EQ(runs.calls[0].timeoutMs, 5000);
        ASSERT_EQ(runs.portCalls.size(), c.portCalls) << "the port only once the host answered";
        if (c.portCalls > 0) {
            EXPECT_EQ(runs.portCalls[0].address, "127.0.0.1");
            EXPECT_EQ(runs.portCalls[0].port, 5999);
            EXPECT_EQ(runs.portCalls[0].timeoutMs, kPortProbeTimeoutMs);
        }
        ASSERT_TRUE(prompter.LastCall());
        EXPECT_EQ(prompter.LastCall()->title, "Test Result");
        EXPECT_EQ(prompter.LastCall()->text, c.text);
        EXPECT_EQ(prompter.LastCall()->icon, c.icon);
    }
    EXPECT_THAT(vek.Calls(), IsEmpty()) << "a test leaves the link alone";
}

TEST_F(CommParasSetDlgLogicTest, NetworkTestRefusesParametersThatAreNoPlainAddress)
{
    const char* refused[] = {
        "1.2.3.4; rm -rf /",
        "-f 127.0.0.1",
        "127.0.0.1 -c 100000",
        "$(reboot)",
        "`id`",
        "a|b",
        "a&&b",
        "",
        " 127.0.0.1",
        "127.0.0.1\n",
        ".hidden",
        "-",
        "host name",
        "ho$t",
        "\xc3\xa9t\xc3\xa9",
        // Names and partial addresses: the link itself would refuse them.
        "localhost",
        "vek-card.local",
        "0",
        "192.6.6",
        "256.1.1.1",
    };
    Opened(kTcp, "", "5000");
    for (const char* parameter : refused) {
        SCOPED_TRACE(parameter);
        prompter.Clear();
        logic.SetEdits(QString::fromUtf8(parameter), QStringLiteral("5000"));
        logic.Test();
        // A refused parameter gets the exception text with no reason line after it, unlike a
        // failed ping.
        EXPECT_EQ(LastText(),
                  QStringLiteral("IP:") + QString::fromUtf8(parameter) + "Communication exception!");
        EXPECT_EQ(prompter.LastCall()->icon, PromptIcon::Warning);
    }
    EXPECT_THAT(runs.calls, IsEmpty()) << "nothing ran";
    EXPECT_THAT(runs.portCalls, IsEmpty());

    for (const char* accepted : {"192.6.6.6", "127.0.0.1", "10.0.0.255"}) {
        SCOPED_TRACE(accepted);
        logic.SetEdits(QString::fromLatin1(accepted), QStringLiteral("5000"));
        logic.Test();
    }
    // One ping per accepted address. The refused ones ran nothing, so the count is exactly three.
    EXPECT_EQ(runs.calls.size(), 3u);
}

TEST_F(CommParasSetDlgLogicTest, ActionsAskedForWhileATestRunsAreIgnored)
{
    OpenLink();
    Opened(kTcp, "127.0.0.1", "5000");
    bool busyInside = false;
    // whileRunning runs inside the scripted Run, that is, in the middle of Test. There the logic
    // must report busy and ignore both Apply and a nested Test.
    runs.whileRunning = [&] {
        // The user clicks again while ping runs and the window still paints.
        busyInside = logic.IsBusy();
        EXPECT_FALSE(logic.Apply());
        logic.Test();
    };
    logic.Test();
    EXPECT_TRUE(busyInside);
    EXPECT_FALSE(logic.IsBusy());
    EXPECT_EQ(runs.calls.size(), 1u);
    // The ignored Apply and Test show no prompt of their own.
    EXPECT_EQ(prompter.CallCount(), 1u) << "only the test's own result";
    EXPECT_THAT(vek.Calls(), IsEmpty());
}

} // namespace
