/*
 * Checks CCommSettings, CToolSettings and ReadPublicText against INI text laid down in a fresh
 * temporary folder, reading back both the record fields and the raw file bytes. Each EdgeCases
 * entry gives optional Settings.ini and config.ini contents and only the expectations that
 * situation decides. Each iteration reads the comm record, then the tool record from the same
 * path, then may write the tool record and may call ReadPublicText. The other tests cover a full
 * write and read of every field, writes after a read that stopped at an empty value, language
 * words, defaults with no file, the default file path and a write refused part way.
 */
#include "app/base/CommSettings.h"
#include "app/base/ExePath.h"
#include "app/base/PublicText.h"
#include "app/base/SettingsTestFolder.h"
#include "app/base/ToolSettings.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// Default text handed to ReadPublicText; one case builds config.ini holding exactly this text to
// show that such a key is written back empty.
const std::string kWelcome = "Welcome to use Halvoran Intelligent motion controller connection Success!";

// One situation of the settings files and what the records make of it; only
// the expectations given are checked.
struct EdgeCase
{
    const char* name;
    std::optional<std::string> settings = {}; // Settings.ini; none: no file
    std::optional<std::string> config = {};   // config.ini; none: no file

    // Comm expectations: commRead is the result of CCommSettings::Read, false where an empty value
    // stopped the read; the fields after the stop keep the record's defaults even when the file
    // sets them.
    std::optional<bool> commRead = {};
    std::optional<int> commType = {};
    std::optional<std::string> ipAddress = {};
    std::optional<int> ipPort = {};
    std::optional<int> serialPort = {};
    std::optional<std::string> serialParas = {};
    std::optional<int> autoSave = {};
    std::optional<std::string> plcCompilerPath = {};
    std::optional<std::string> plcSourcePath = {};

    // Tool expectations, read the same way from the same Settings.ini after the comm record has
    // read it.
    std::optional<bool> toolRead = {};
    std::optional<int> language = {};
    std::optional<int> xAxisNum = {};
    std::optional<bool> enableFPK = {};
    std::optional<double> lightFreq = {};
    std::optional<std::string> lineAfterToolWrite =
        {}; // a line Settings.ini holds after CToolSettings::Write

    std::optional<std::string> publicText = {}; // ReadPublicText("PublicInfo", "LinkSucceed", kWelcome)
    // Whole config.ini bytes after ReadPublicText; checked only in cases that also set publicText.
    std::optional<std::string> configAfter = {};
};

// Compares only when an expectation is given and labels any failure with what. T is deduced from
// both arguments, so they must share one type, which is why xAxisNum is cast to int before the
// call.
template <typename T> void ExpectIfGiven(const std::optional<T>& expected, const T& actual, const char* what)
{
    if (expected) {
        EXPECT_EQ(actual, *expected) << what;
    }
}

TEST(Settings, EdgeCases)
{
    // Defaults for the two PLC folders, resolved beside the executable, expected when the file
    // lacks them or leaves them empty.
    const std::string compilerDefault = MakeExePath("CPLC/Compiler/powerpc-linux-gnuspe");
    const std::string sourceDefault = MakeExePath("CPLC/Plcprog");
    // Worked cases: an empty IPAddress leaves SerialPort at 1 though the file says 7; an empty
    // SerialParas leaves isAutoSave at 0 and the PLC source folder at its default though the file
    // sets both; integers keep their leading digits, so "2 (PCIE)" gives 2, " 3x" gives 3 and
    // "port" gives 0; Language EN and de both give 1, zh_TW gives 2 and ZH_CN gives 0.
    const std::vector<EdgeCase> cases = {
        {.name = "no Settings.ini",
         .commRead = true,
         .commType = 1,
         .ipAddress = "192.6.6.6",
         .ipPort = 5000,
         .serialPort = 1,
         .serialParas = "115200,N,8,1",
         .autoSave = 0,
         .plcCompilerPath = compilerDefault,
         .plcSourcePath = sourceDefault,
         .toolRead = true,
         .language = 0},
        {.name = "an empty IPAddress ends the read before the serial fields",
         .settings = "[CommParas]\r\nCommType=0\r\nIPAddress=\r\nIPPort=6000\r\nSerialPort=7\r\n"
                     "SerialParas=9600,N,8,1\r\n",
         .commRead = false,
         .commType = 0,
         .ipAddress = "192.6.6.6",
         .ipPort = 5000,
         .serialPort = 1,
         .serialParas = "115200,N,8,1"},
        {.name = "an empty SerialParas ends the read before isAutoSave",
         .settings = "[CommParas]\r\nIPAddress=10.1.1.2\r\nSerialPort=7\r\nSerialParas=\r\nisAutoSave=1\r\n"
                     "[PLCParas]\r\nPlcFilePath=/opt/plc\r\n",
         .commRead = false,
         .ipAddress = "10.1.1.2",
         .serialPort = 7,
         .serialParas = "115200,N,8,1",
         .autoSave = 0,
         .plcSourcePath = sourceDefault},
        {.name = "empty PLC folders take the defaults",
         .settings = "[PLCParas]\r\nPlcCompliePath=\r\nPlcFilePath=/opt/plc\r\n",
         .commRead = true,
         .plcCompilerPath = compilerDefault,
         .plcSourcePath = "/opt/plc"},
        {.name = "integers ignore text after the number",
         .settings = "[CommParas]\r\nCommType=2 (PCIE)\r\nIPPort=port\r\nSerialPort= 3x\r\n",
         .commRead = true,
         .commType = 2,
         .ipPort = 0,
         .serialPort = 3},
        {.name = "Language EN",
         .settings = "[SystemSet]\r\nLanguage=EN\r\n",
         .toolRead = true,
         .language = 1},
        {.name = "Language zh_TW",
         .settings = "[SystemSet]\r\nLanguage=zh_TW\r\n",
         .toolRead = true,
         .language = 2},
        {.name = "Language ZH_CN",
         .settings = "[SystemSet]\r\nLanguage=ZH_CN\r\n",
         .toolRead = true,
         .language = 0},
        {.name = "Language de",
         .settings = "[SystemSet]\r\nLanguage=de\r\n",
         .toolRead = true,
         .language = 1},
        {.name = "an empty Language reads nothing else",
         .settings = "[SystemSet]\r\nLanguage=\r\n[GalvoControlPara]\r\nxAxisNum=9\r\n",
         .toolRead = false,
         .language = 0,
         .xAxisNum = 5},
        {.name = "enableFPK 2 reads false and is written back as 0",
         .settings = "[LaserControlParas]\r\nenableFPK=2\r\n",
         .toolRead = true,
         .enableFPK = false,
         .lineAfterToolWrite = "enableFPK=0\r\n"},
        {.name = "enableFPK 1 reads true",
         .settings = "[LaserControlParas]\r\nenableFPK=1\r\n",
         .toolRead = true,
         .enableFPK = true,
         .lineAfterToolWrite = "enableFPK=1\r\n"},
        {.name = "the light frequency 12.7 reads 12",
         .settings = "[LightLaserParas]\r\nFreq=12.7\r\n",
         .toolRead = true,
         .lightFreq = 12.0,
         .lineAfterToolWrite = "Freq=12.000000\r\n"},
        {.name = "no config.ini: made with the key empty, default used",
         .publicText = kWelcome,
         .configAfter = "[PublicInfo]\r\nLinkSucceed=\r\n"},
        {.name = "config.ini without the PublicInfo keys gets the key written empty",
         .config = "[Other]\r\nx=1\r\n",
         .publicText = kWelcome,
         .configAfter = "[Other]\r\nx=1\r\n\r\n[PublicInfo]\r\nLinkSucceed=\r\n"},
        {.name = "a key holding exactly the default is emptied",
         .config = "[PublicInfo]\r\nLinkSucceed=" + kWelcome + "\r\n",
         .publicText = kWelcome,
         .configAfter = "[PublicInfo]\r\nLinkSucceed=\r\n"},
        {.name = "an empty key gives the default and stays",
         .config = "[PublicInfo]\r\nLinkSucceed=\r\n",
         .publicText = kWelcome,
         .configAfter = "[PublicInfo]\r\nLinkSucceed=\r\n"},
        {.name = "a non-empty value replaces the default",
         .config = "[publicinfo]\nlinksucceed = Connected to the line 3 controller\n",
         .publicText = "Connected to the line 3 controller",
         .configAfter = "[publicinfo]\nlinksucceed = Connected to the line 3 controller\n"},
    };
    for (const EdgeCase& c : cases) {
        // Names the case in every failure raised during this iteration.
        SCOPED_TRACE(c.name);
        // A new folder per iteration, removed when the iteration ends, so files one case writes,
        // such as a config.ini made by ReadPublicText, never reach the next case.
        CSettingsTestFolder folder;
        const std::string settingsPath = folder.PathOf("Settings.ini");
        const std::string configPath = folder.PathOf("config.ini");
        // An absent text leaves no file, but the records still get its path; the no-file cases
        // rely on that.
        if (c.settings)
            folder.Write("Settings.ini", *c.settings);
        if (c.config)
            folder.Write("config.ini", *c.config);

        // Each record reads the file on its own; the comm checks finish before the tool record is
        // even built.
        CCommSettings comm(settingsPath);
        const bool commRead = comm.Read();
        ExpectIfGiven(c.commRead, commRead, "CCommSettings::Read");
        ExpectIfGiven(c.commType, comm.commType, "commType");
        ExpectIfGiven(c.ipAddress, comm.ipAddress, "ipAddress");
        ExpectIfGiven(c.ipPort, comm.ipPort, "ipPort");
        ExpectIfGiven(c.serialPort, comm.serialPort, "serialPort");
        ExpectIfGiven(c.serialParas, comm.serialParas, "serialParas");
        ExpectIfGiven(c.autoSave, comm.autoSave, "autoSave");
        ExpectIfGiven(c.plcCompilerPath, comm.plcCompilerPath, "plcCompilerPath");
        ExpectIfGiven(c.plcSourcePath, comm.plcSourcePath, "plcSourcePath");

        CToolSettings tool(settingsPath);
        const bool toolRead = tool.Read();
        ExpectIfGiven(c.toolRead, toolRead, "CToolSettings::Read");
        ExpectIfGiven(c.language, tool.language, "language");
        // With an empty Language the tool read stops before this field, so the file's 9 still
        // reads as the default 5.
        ExpectIfGiven(c.xAxisNum, static_cast<int>(tool.galvoControl.xAxisNum), "xAxisNum");
        ExpectIfGiven(c.enableFPK, tool.laserControl.enableFPK, "enableFPK");
        ExpectIfGiven(c.lightFreq, tool.lightLaser.freq, "light frequency");
        // Writing rewrites Settings.ini, so it runs only when a line is to be checked; the line is
        // searched for anywhere because the write puts other keys around it. Worked: enableFPK=2
        // reads false and goes back as enableFPK=0, and Freq=12.7 reads 12 and goes back as
        // Freq=12.000000.
        if (c.lineAfterToolWrite) {
            // ASSERT leaves the whole test on failure, so no later case runs after a failed write.
            ASSERT_TRUE(tool.Write());
            EXPECT_NE(CSettingsTestFolder::Read(settingsPath).find(*c.lineAfterToolWrite), std::string::npos);
        }

        // ReadPublicText may also write config.ini: it makes the file when absent, appends the
        // section after a blank line when the key is missing, and empties a key equal to the
        // default, while an empty key still yields the default. A lower-case section and key with
        // spaces around the equals sign are matched, and that file is left byte for byte.
        if (c.publicText) {
            EXPECT_EQ(ReadPublicText(configPath, "PublicInfo", "LinkSucceed", kWelcome), *c.publicText);
            ExpectIfGiven(c.configAfter, CSettingsTestFolder::Read(configPath), "config.ini");
        }
    }
}

// Every field off its default, with fractions that the write formats keep.
CCommSettings ChangedComm(const std::string& path)
{
    CCommSettings comm(path);
    comm.commType = 0;
    comm.ipAddress = "10.20.30.40";
    comm.ipPort = 5123;
    comm.serialPort = 4;
    comm.serialParas = "9600,E,7,2";
    comm.autoSave = 1;
    // Non-ASCII bytes in a path, to show they survive the write and the read unchanged.
    comm.plcCompilerPath = "/opt/cross/\xE7\xBC\x96\xE8\xAF\x91";
    // A space inside a value must survive too.
    comm.plcSourcePath = "/home/op/plc src";
    return comm;
}

// Tool record with every value off the defaults listed in NoFileReadsEveryDefault, including
// negatives and fractions that each key's written precision holds exactly, such as 99.125 for a
// three-decimal key and 12.345678 for a six-decimal one.
CToolSettings ChangedTool(const std::string& path)
{
    CToolSettings tool(path);
    tool.language = CToolSettings::kTraditionalChinese;
    // Positional braces fill the members in declaration order; xAxisNum comes first, as the
    // expected xAxisNum=-3 line shows.
    tool.galvoControl = {-3, 12, 2000, -1500, 75, 1, 7, 8, 33, 1, 99.125, 42.5, 300, 170, 25, 140};
    tool.laserControl = {55.5, 3.25, 250, 1, 2, 110, 3, 120, 1800, 45.75, 1, true, 12.345678, -0.5};
    tool.fiberLaser = {60, 33.333, 80, 12.5, 1};
    // The light frequency stays whole because a read keeps only its integer part (12.7 reads 12),
    // while the duty cycle 66.6 is written as 66.600000.
    tool.lightLaser = {66.6, 25};
    return tool;
}

TEST(Settings, EveryFieldSurvivesAWriteAndRead)
{
    CSettingsTestFolder folder;
    const std::string path = folder.PathOf("Settings.ini");
    // Both records point at one file; comm writes first and tool second, and the read-back proves
    // each write left the other's sections in place.
    const CCommSettings comm = ChangedComm(path);
    const CToolSettings tool = ChangedTool(path);
    ASSERT_TRUE(comm.Write());
    ASSERT_TRUE(tool.Write());

    CCommSettings commRead(path);
    ASSERT_TRUE(commRead.Read());
    EXPECT_EQ(commRead, comm);
    CToolSettings toolRead(path);
    ASSERT_TRUE(toolRead.Read());
    // Group-by-group comparisons come before the whole-record check, so a failure names the group
    // that differs.
    EXPECT_EQ(toolRead.galvoControl, tool.galvoControl);
    EXPECT_EQ(toolRead.laserControl, tool.laserControl);
    EXPECT_EQ(toolRead.fiberLaser, tool.fiberLaser);
    EXPECT_EQ(toolRead.lightLaser, tool.lightLaser);
    EXPECT_EQ(toolRead, tool);

    // The write formats as the file shows them.
    const std::string text = CSettingsTestFolder::Read(path);
    // The expected bytes pin section order, CRLF endings, the lower-case language word and each
    // key's decimals: three for FreqKhz, PowerPercent and most laser keys, six for the FPK and
    // light keys, none for integers.
    for (const char* line :
         {"[CommParas]\r\nCommType=0\r\nIPAddress=10.20.30.40\r\nIPPort=5123\r\nSerialPort=4\r\n"
          "SerialParas=9600,E,7,2\r\nisAutoSave=1\r\n",
          "[SystemSet]\r\nLanguage=zh_tw\r\n", "xAxisNum=-3\r\n", "FreqKhz=99.125\r\n",
          "PowerPercent=42.500\r\n",
          "[LaserControlParas]\r\nFreq=55.500\r\nPulseWidth=3.250\r\nKeepTime=250\r\n"
          "PWM_H_A=1\r\nPWM_DELAY_A=2\r\nPWM_H_B=110\r\nPWM_L_A=3\r\nPWM_AB_NUM=120\r\n"
          "PWM_L_B=1800\r\nLcDutyCycle=45.750\r\nSelectSPWM=1\r\nenableFPK=1\r\n"
          "FPKStartPower=12.345678\r\nFPKPowerStep=-0.500000\r\n",
          "[FiberLaserParas]\r\nFreq=60\r\nDutyCycle=33.333\r\nPower=80\r\nPulseWidth=12.500\r\n"
          "ChooseSPWM=1\r\n",
          "[LightLaserParas]\r\nDutyCycle=66.600000\r\nFreq=25.000000\r\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
}

TEST(Settings, AReadThatStoppedEarlyLeavesTheFilesOtherValuesToTheNextWrite)
{
    // A read that stops at an empty value leaves the later fields at their
    // defaults; a later save must not put those defaults into the file.
    CSettingsTestFolder folder;
    const std::string path =
        folder.Write("Settings.ini", "[CommParas]\r\nCommType=0\r\nIPAddress=\r\nIPPort=6000\r\n"
                                     "SerialPort=7\r\nSerialParas=9600,N,8,1\r\n"
                                     "[SystemSet]\r\nLanguage=\r\n"
                                     "[GalvoControlPara]\r\nxAxisNum=9\r\n");
    CCommSettings comm(path);
    // The read stops at the empty IPAddress, so IPPort, SerialPort and SerialParas stay at 5000, 1
    // and 115200,N,8,1 in the record.
    ASSERT_FALSE(comm.Read());
    comm.ipAddress = "10.1.1.2"; // what the user changed
    // The write must store the changed IPAddress yet keep 6000, 7 and 9600,N,8,1 from the file
    // rather than the record's defaults.
    ASSERT_TRUE(comm.Write());
    CToolSettings tool(path);
    // The empty Language stops this read too, leaving xAxisNum at its default 5 while the file
    // holds 9.
    ASSERT_FALSE(tool.Read());
    tool.language = CToolSettings::kEnglish;
    ASSERT_TRUE(tool.Write());

    const std::string text = CSettingsTestFolder::Read(path);
    for (const char* line : {"IPAddress=10.1.1.2\r\n", "IPPort=6000\r\n", "SerialPort=7\r\n",
                             "SerialParas=9600,N,8,1\r\n", "Language=en\r\n", "xAxisNum=9\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // PlcCompliePath lies after the stop and was never in the file, so this write must not add it.
    EXPECT_EQ(text.find("PlcCompliePath"), std::string::npos) << "keys never read are not added";

    // Once read whole, a record writes every field again.
    CCommSettings reread(path);
    ASSERT_TRUE(reread.Read());
    EXPECT_EQ(reread.serialPort, 7);
    // After a whole read every field is written, so the missing PlcCompliePath key now appears.
    ASSERT_TRUE(reread.Write());
    EXPECT_NE(CSettingsTestFolder::Read(path).find("PlcCompliePath="), std::string::npos);
}

TEST(Settings, TheEmptyValueThatStoppedAReadIsReplacedByTheNextWriteSoTheFileReadsWholeAgain)
{
    // Saving something else (another window's field) must not leave the file
    // stopping every later read where it stopped this one.
    struct Case
    {
        const char* name;
        const char* settings;
        const char* repairedLine;
    };
    const Case cases[] = {
        {"empty IPAddress",
         "[CommParas]\r\nCommType=0\r\nIPAddress=\r\nIPPort=6000\r\nSerialPort=7\r\n"
         "SerialParas=9600,N,8,1\r\n[SystemSet]\r\nLanguage=en\r\n[GalvoControlPara]\r\nxAxisNum=9\r\n",
         "IPAddress=192.6.6.6\r\n"},
        {"empty SerialParas",
         "[CommParas]\r\nCommType=0\r\nIPAddress=10.0.0.1\r\nIPPort=6000\r\nSerialPort=7\r\n"
         "SerialParas=\r\nisAutoSave=1\r\n[SystemSet]\r\nLanguage=en\r\n[GalvoControlPara]\r\nxAxisNum=9\r\n",
         "SerialParas=115200,N,8,1\r\n"},
        {"empty Language",
         "[CommParas]\r\nCommType=0\r\nIPAddress=10.0.0.1\r\nIPPort=6000\r\nSerialPort=7\r\n"
         "SerialParas=9600,N,8,1\r\n[SystemSet]\r\nLanguage=\r\n[GalvoControlPara]\r\nxAxisNum=9\r\n",
         "Language=zh_cn\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSettingsTestFolder folder;
        const std::string path = folder.Write("Settings.ini", c.settings);
        CCommSettings comm(path);
        CToolSettings tool(path);
        const bool commWhole = comm.Read();
        const bool toolWhole = tool.Read();
        // In every case at least one of the two records stopped early.
        ASSERT_FALSE(commWhole && toolWhole);
        // Writes the record whose read stopped: the comm record unless its read was whole, in
        // which case the tool record is the one that stopped. Its default fills the empty value;
        // for example, an empty IPAddress becomes 192.6.6.6.
        ASSERT_TRUE(commWhole ? tool.Write() : comm.Write());

        EXPECT_NE(CSettingsTestFolder::Read(path).find(c.repairedLine), std::string::npos);
        CCommSettings commAgain(path);
        CToolSettings toolAgain(path);
        // Both reads must now run whole; a false here means the write left the empty value in
        // place.
        ASSERT_TRUE(commAgain.Read());
        ASSERT_TRUE(toolAgain.Read());
        // What the file held behind the stop is read now, not overwritten.
        EXPECT_EQ(commAgain.ipPort, 6000);
        EXPECT_EQ(commAgain.serialPort, 7);
        EXPECT_EQ(toolAgain.galvoControl.xAxisNum, 9);
    }
}

TEST(Settings, LanguageNumbersAreWrittenAsTheirWords)
{
    struct LanguageCase
    {
        std::int32_t language;
        const char* word;
    };
    // The number 7, outside the named ones, is written as en.
    for (const LanguageCase c : {LanguageCase{0, "zh_cn"}, {1, "en"}, {2, "zh_tw"}, {7, "en"}}) {
        SCOPED_TRACE(c.word);
        CSettingsTestFolder folder;
        CToolSettings tool(folder.PathOf("Settings.ini"));
        tool.language = c.language;
        ASSERT_TRUE(tool.Write());
        EXPECT_NE(CSettingsTestFolder::Read(tool.filePath).find(std::string("Language=") + c.word + "\r\n"),
                  std::string::npos);
    }
}

// The read fills every field from the defaults, whatever the record held.
TEST(Settings, NoFileReadsEveryDefault)
{
    CSettingsTestFolder folder;
    const std::string path = folder.PathOf("Settings.ini");
    // With no file Read still returns true, and every changed value from ChangedComm must be gone.
    CCommSettings comm = ChangedComm(path);
    ASSERT_TRUE(comm.Read());
    EXPECT_EQ(comm.commType, 1);
    EXPECT_EQ(comm.ipAddress, "192.6.6.6");
    EXPECT_EQ(comm.ipPort, 5000);
    EXPECT_EQ(comm.serialPort, 1);
    EXPECT_EQ(comm.serialParas, "115200,N,8,1");
    EXPECT_EQ(comm.autoSave, 0);
    EXPECT_EQ(comm.plcCompilerPath, MakeExePath("CPLC/Compiler/powerpc-linux-gnuspe"));
    EXPECT_EQ(comm.plcSourcePath, MakeExePath("CPLC/Plcprog"));
    EXPECT_EQ(comm, CCommSettings(path)) << "a new record starts from the same defaults";

    CToolSettings tool = ChangedTool(path);
    ASSERT_TRUE(tool.Read());
    EXPECT_EQ(tool.language, 0);
    // Expected defaults in member order; for example, xAxisNum is 5 and the light frequency is 10.
    const GalvoControlPara galvo{5, 6, 1000, 1000, 50, 0, 5, 5, 20, 0, 80.0, 60.0, 260, 160, 20, 150};
    EXPECT_EQ(tool.galvoControl, galvo);
    const LaserControlParas laser{50, 2.00, 200, 0, 0, 100, 0, 100, 1900, 50, 0, false, 0, 0};
    EXPECT_EQ(tool.laserControl, laser);
    const FiberLaserParas fiber{50, 50, 100, 10.000, 0};
    EXPECT_EQ(tool.fiberLaser, fiber);
    const LightLaserParas light{50, 10};
    EXPECT_EQ(tool.lightLaser, light);
    EXPECT_EQ(tool, CToolSettings(path)) << "a new record starts from the same defaults";
    EXPECT_EQ(folder.Names(), std::vector<std::string>{}) << "reading creates no file";
}

TEST(Settings, DefaultRecordsUseTheFileBesideTheExecutable)
{
    // A record built without a path uses Settings.ini beside the executable, resolved by
    // MakeExePath like the PLC folder defaults.
    EXPECT_EQ(CCommSettings().filePath, MakeExePath("Settings.ini"));
    EXPECT_EQ(CToolSettings().filePath, MakeExePath("Settings.ini"));
}

TEST(Settings, AWriteStopsAtTheFirstValueTooLongToStore)
{
    CSettingsTestFolder folder;
    // A comment line before the first section, and an IPAddress the write is expected to replace.
    const std::string path = folder.Write("Settings.ini", "; kept\r\n[CommParas]\r\nIPAddress=10.0.0.9\r\n");
    CCommSettings comm(path);
    comm.plcSourcePath = std::string(200, 'p'); // longer than a value may be
    // Write returns false once it meets the overlong plcSourcePath.
    EXPECT_FALSE(comm.Write());
    CCommSettings reread(path);
    ASSERT_TRUE(reread.Read());
    EXPECT_EQ(reread.ipAddress, "192.6.6.6") << "fields before the refused one are written";
    EXPECT_EQ(reread.plcSourcePath, MakeExePath("CPLC/Plcprog"));
    // The leading comment line stays at the top of the file.
    EXPECT_EQ(CSettingsTestFolder::Read(path).substr(0, 8), "; kept\r\n");
}

} // namespace
