// "Light Control", the capacitor frequency and the height adjuster upload on
// the scripted controller: exact commands, the duty boxes, and the 300 ms
// query that must never pile up messages or run without a usable link.

#include "laser/CapacitanceFrequencyLogic.h"
#include "laser/HeightAdjusterLogic.h"
#include "laser/LightControlLogic.h"
#include "tests/laser/LaserTestSupport.h"

#include <QFile>
#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// --- Light control

using LightFields = CLightControlLogic::Fields;

// The logic is built on the fixture's context, so its commands go to the scripted link and its
// messages to the context's prompter.
class LightControlTest : public LaserScriptedTest
{
protected:
    CLightControlLogic logic{context.Get()};
};

// fields holds the frequency text in kHz, the duty text and a channel index: 0 means channel 1
// (EPWM) and 1 means channel 2 (EPWM2). name is only for reading the table.
struct LightCase
{
    const char* name;
    LightFields fields;
    bool open; // Open Light, else Setting
    std::vector<std::string> commands;
    const char* status;
};

// The kHz text is scaled to whole Hz and truncated, not rounded: 2.5 gives 2500, and 1.2345 gives
// 1234 rather than 1235. Duty is printed with six decimals. Open sends the setting first, then
// OPEN.
const LightCase kLightCases[] = {
    {"setting on channel 1",
     {"10", "50", 0},
     false,
     {"EPWM 10000,50.000000"},
     "The frequency and the empty ratio set success!"},
    {"2.5 kHz",
     {"2.5", "50", 0},
     false,
     {"EPWM 2500,50.000000"},
     "The frequency and the empty ratio set success!"},
    {"1.2345 kHz truncated",
     {"1.2345", "50", 0},
     false,
     {"EPWM 1234,50.000000"},
     "The frequency and the empty ratio set success!"},
    {"open on channel 2",
     {"10", "30", 1},
     true,
     {"EPWM2 10000,30.000000", "EPWM2 OPEN"},
     "Tip: channel 2 opens successfully!"},
};

class LightTable : public LightControlTest, public ::testing::WithParamInterface<LightCase>
{
};

TEST_P(LightTable, SendsTheCommands)
{
    const LightCase& c = GetParam();
    if (c.open)
        logic.OpenLight(c.fields);
    else
        logic.Setting(c.fields);
    EXPECT_THAT(Sent(), ElementsAreArray(c.commands));
    EXPECT_EQ(logic.Status(), c.status);
}

// Tests are named by index because the case names contain spaces, which gtest does not accept in
// parameter names.
INSTANTIATE_TEST_SUITE_P(Light, LightTable, ::testing::ValuesIn(kLightCases),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(LightControlTest, ADutyOutOfRangeIsSetToTheNearerEndAndNothingIsSent)
{
    // A duty of 120 is clamped to 100 and two messages are shown. A duty of -3 is clamped to 0
    // with a single message. Neither call sends anything.
    logic.Setting({"10", "120", 0});
    EXPECT_THAT(Shown(), ElementsAre("The empty ratio cannot be above the maximum! The air ratio",
                                     "The null ratio is failed, please reset!"));
    EXPECT_EQ(logic.Shown().duty, "100");

    // Clears the earlier calls, so the next check sees only the messages from the open.
    context.Prompter().Clear();
    logic.OpenLight({"10", "-3", 1});
    EXPECT_THAT(Shown(), ElementsAre("The empty ratio shall not be lower than the lowest! Air ratio"));
    EXPECT_EQ(logic.Shown().duty, "0");
    EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(LightControlTest, OnAndOffReportWhatTheLinkSaid)
{
    // Only EPWM OPEN times out, so channel 1 reports a failed open. The close uses only the
    // channel, so "junk" as the frequency still closes channel 2 successfully.
    vek.SetReply("EPWM OPEN", "", VEK_E_TIMEOUT);
    logic.OpenLight({"10", "50", 0});
    EXPECT_EQ(logic.Status(), "Tip: channel 1 opens the failure!");
    logic.CloseLight({"junk", "50", 1});
    EXPECT_EQ(logic.Status(), "Tip: channel 2 closes success!");
    vek.SetReply("EPWM2 CLOSE", "", VEK_E_IO);
    logic.CloseLight({"10", "50", 1});
    EXPECT_EQ(logic.Status(), "Tip: channel 2 closes and fails!");
    // When a setting gets no answer, the status names the exact command that went unanswered.
    vek.SetReply("EPWM 10000,50.000000", "", VEK_E_IO);
    logic.Setting({"10", "50", 0});
    EXPECT_EQ(logic.Status(), "The controller did not answer: EPWM 10000,50.000000");
}

TEST_F(LightControlTest, SaveSettingStoresFrequencyAndDutyButNotTheChannel)
{
    // Frequency 15 and duty 35 are written to the settings file; channel 2 is not. A new logic
    // therefore reads back 15 and starts on channel 0.
    logic.SaveSetting({"15", "35", 1});
    EXPECT_EQ(context.Prompter().LastCall()->text, "Save success!");
    CToolSettings read(context.SettingsPath());
    read.Read();
    EXPECT_EQ(read.lightLaser.freq, 15);
    EXPECT_EQ(read.lightLaser.dutyCycle, 35);
    CLightControlLogic again(context.Get());
    EXPECT_EQ(again.Shown().frequency, "15");
    EXPECT_EQ(again.Shown().channel, 0);
}

// --- Capacitor frequency

class CapacitanceTest : public LaserScriptedTest
{
protected:
    // Counts the capacitor queries among all commands sent so far, ignoring any other commands.
    int QueryCount() const
    {
        int count = 0;
        for (const std::string& command : Sent())
            count += command == "^PRT_25;" ? 1 : 0;
        return count;
    }

    CCapacitanceFrequencyLogic logic{context.Get()};
};

TEST_F(CapacitanceTest, AnAnsweringControllerStartsTheAutoQueryWhichRunsOnlyWhileShown)
{
    vek.SetReply("^PRT_25;", "152340 Hz");
    logic.Initialise();
    EXPECT_EQ(logic.Readout().Value(), "152340 Hz");
    EXPECT_TRUE(logic.IsAutoQuery());
    EXPECT_FALSE(logic.IsTimerRunning()) << "not shown yet";
    logic.SetWindowShown(true);
    EXPECT_TRUE(logic.IsTimerRunning());
    ASSERT_TRUE(PumpUntil([&] { return QueryCount() >= 3; }, 2000));
    logic.SetWindowShown(false);
    EXPECT_FALSE(logic.IsTimerRunning());
    const int asked = QueryCount();
    PumpFor(400);
    EXPECT_EQ(QueryCount(), asked);
}

TEST_F(CapacitanceTest, AControllerWithoutTheQueryShowsSoAndKeepsQuerying)
{
    // An "Unrecognized command" reply is shown as unsupported. Because the raw reply was not
    // empty, auto query stays on and the timer keeps asking.
    vek.SetReply("^PRT_25;", "Unrecognized command:^PRT_25;");
    logic.Initialise();
    EXPECT_EQ(logic.Readout().Value(), "Failed: this controller does not support the query");
    EXPECT_TRUE(logic.IsAutoQuery()) << "the raw reply was not empty";
    logic.SetWindowShown(true);
    ASSERT_TRUE(PumpUntil([&] { return QueryCount() >= 2; }, 2000));
    EXPECT_EQ(logic.Readout().Value(), "Failed: this controller does not support the query");
}

TEST_F(CapacitanceTest, OfflineItShowsFailedAndNoTimerRuns)
{
    // Offline, Initialise gets no reply and leaves auto query off. Even once shown with auto query
    // asked for, the timer stays stopped. A note explains why, and no message box appears.
    link.SetOffline();
    logic.Initialise();
    EXPECT_EQ(logic.Readout().Value(), "Failed: no reply to the query");
    EXPECT_FALSE(logic.IsAutoQuery());
    logic.SetWindowShown(true);
    logic.SetAutoQuery(true);
    EXPECT_FALSE(logic.IsTimerRunning());
    EXPECT_EQ(logic.Note(), "Auto query waits: the link is offline.");
    EXPECT_EQ(context.Prompter().CallCount(), 0u);
}

TEST_F(CapacitanceTest, ALinkFailureOnTheTimerKeepsTheLastValueStaleAndShowsNoBox)
{
    // A timeout on the timer leaves the last value in place and marks it Stale. Over a further 700
    // ms it never opens a box.
    vek.SetReply("^PRT_25;", "152340 Hz");
    logic.Initialise();
    logic.SetWindowShown(true);
    vek.SetReply("^PRT_25;", "", VEK_E_TIMEOUT);
    ASSERT_TRUE(PumpUntil([&] { return logic.Readout().Stamp().state == ReadoutState::Stale; }, 2000));
    PumpFor(700);
    EXPECT_EQ(logic.Readout().Value(), "152340 Hz");
    EXPECT_EQ(context.Prompter().CallCount(), 0u) << "no box from the timer";

    // The link health sees it: the timer stands until the link answers.
    logic.FollowLinkState(ELinkState::NotAnswering);
    EXPECT_FALSE(logic.IsTimerRunning());
    EXPECT_EQ(logic.ShownStamp().state, ReadoutState::Stale);
    EXPECT_EQ(logic.Note(), "Auto query paused: the controller does not answer.");
    vek.SetReply("^PRT_25;", "152343 Hz");
    // Connected restarts the timer. The next good reply makes both stamps live again and clears
    // the note.
    logic.FollowLinkState(ELinkState::Connected);
    EXPECT_TRUE(logic.IsTimerRunning());
    ASSERT_TRUE(PumpUntil([&] { return logic.Readout().Value() == "152343 Hz"; }, 2000));
    EXPECT_TRUE(logic.Readout().Stamp().IsLive());
    EXPECT_TRUE(logic.ShownStamp().IsLive());
    EXPECT_EQ(logic.Note(), "");
}

TEST_F(CapacitanceTest, ALiveValueTurnsStaleWhenTheLinkStopsAnsweringBeforeTheNextQuery)
{
    vek.SetReply("^PRT_25;", "152340 Hz");
    logic.Initialise();
    ASSERT_TRUE(logic.ShownStamp().IsLive());
    // NotAnswering and Reconnecting each mark the shown stamp Stale without a query. The last good
    // reply and the value are kept.
    for (ELinkState state : {ELinkState::NotAnswering, ELinkState::Reconnecting}) {
        logic.FollowLinkState(state);
        EXPECT_EQ(logic.ShownStamp().state, ReadoutState::Stale);
        EXPECT_TRUE(logic.ShownStamp().lastGoodReply.has_value());
        EXPECT_EQ(logic.Readout().Value(), "152340 Hz");
    }
}

TEST_F(CapacitanceTest, AQueryAskedForThatFailsTellsTheUserOnce)
{
    // An I/O error at Initialise leaves auto query off. After the user's QueryNow, two messages in
    // all have been shown, the last with the Information icon, and the readout reads as failed and
    // stale.
    vek.SetReply("^PRT_25;", "", VEK_E_IO);
    logic.Initialise();
    EXPECT_FALSE(logic.IsAutoQuery());
    logic.QueryNow();
    ASSERT_EQ(context.Prompter().CallCount(), 2u);
    EXPECT_EQ(context.Prompter().LastCall()->icon, PromptIcon::Information);
    EXPECT_EQ(logic.Readout().Value(), "Failed: no reply to the query");
    EXPECT_EQ(logic.Readout().Stamp().state, ReadoutState::Stale);
}

// --- Height adjuster upload

class HeightAdjusterTest : public LaserScriptedTest
{
protected:
    // A file that cannot be opened reads as "<missing>" rather than "". This lets the offline test
    // tell an empty file apart from no file.
    QString ReadFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                              : QStringLiteral("<missing>");
    }

    CHeightAdjusterLogic logic{context.Get()};
};

TEST_F(HeightAdjusterTest, TheReferenceValueIsShownAsSentAndTheListingSavedAsSent)
{
    // The reference value is shown exactly as it was received. The listing is saved byte for byte,
    // \r\n included. The chooser starts at "output.txt".
    vek.SetReply("^PRT_27;", "1500");
    vek.SetReply("^PRT_28;", "Reference value: 1500\r\nFollow gain: 1.25\r\n");
    logic.Initialise();
    EXPECT_EQ(logic.ReferenceValue(), "1500");
    const QString path = QString::fromStdString(context.Path("adjuster.txt"));
    context.chooser.Script({path});
    logic.Upload();
    EXPECT_EQ(ReadFile(path), "Reference value: 1500\r\nFollow gain: 1.25\r\n");
    EXPECT_EQ(context.chooser.LastCall()->start, "output.txt");
    EXPECT_EQ(context.Prompter().LastCall()->text, "The file was created and the data written!");
    EXPECT_EQ(context.Prompter().LastCall()->title, "Information");
}

TEST_F(HeightAdjusterTest, CancelWritesNothingAndAnUnwritableFileIsReported)
{
    // With no path scripted, the chooser comes back empty, as on cancel, and Upload writes nothing
    // and shows nothing.
    vek.SetReply("^PRT_28;", "listing");
    logic.Upload();
    EXPECT_EQ(context.Prompter().CallCount(), 0u);

    // The path lies in a folder that does not exist, so opening it for writing fails and an Error
    // message is shown.
    context.chooser.Script({QString::fromStdString(context.Path("no-such-folder/output.txt"))});
    logic.Upload();
    EXPECT_EQ(context.Prompter().LastCall()->text, "The file cannot be opened for writing!");
    EXPECT_EQ(context.Prompter().LastCall()->icon, PromptIcon::Error);
}

TEST_F(HeightAdjusterTest, AListingWithoutReplyDoesNotReplaceTheFile)
{
    // A file with earlier content already exists. Both queries time out, Initialise shows an
    // Information message, and Upload then never opens the chooser, so the file keeps its content.
    const QString path = QString::fromStdString(context.Path("kept.txt"));
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("earlier listing");
    kept.close();
    vek.SetReply("^PRT_27;", "", VEK_E_TIMEOUT);
    vek.SetReply("^PRT_28;", "", VEK_E_TIMEOUT);
    logic.Initialise();
    EXPECT_EQ(context.Prompter().LastCall()->icon, PromptIcon::Information);
    context.chooser.Script({path});
    logic.Upload();
    EXPECT_EQ(ReadFile(path), "earlier listing");
    EXPECT_EQ(context.chooser.Calls().size(), 0u) << "nothing to save, no chooser";
}

TEST_F(HeightAdjusterTest, OfflineTheReferenceIsEmptyAndUploadWritesAnEmptyFile)
{
    // Offline, by contrast with a timeout, the reference is empty. Upload still writes an empty
    // file and reports success.
    link.SetOffline();
    logic.Initialise();
    EXPECT_EQ(logic.ReferenceValue(), "");
    const QString path = QString::fromStdString(context.Path("offline.txt"));
    context.chooser.Script({path});
    logic.Upload();
    EXPECT_EQ(ReadFile(path), "");
    EXPECT_EQ(context.Prompter().LastCall()->text, "The file was created and the data written!");
}

} // namespace
