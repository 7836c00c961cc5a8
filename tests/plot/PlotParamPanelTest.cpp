// The panel's widget on the scripted controller library: what the edits and
// buttons send, the Test button through a run, and a look at the panel in
// both languages (saved as PNGs when VERUDA_PNG_DIR is set).
#include "plot/panel/PlotParamPanel.h"

#include "app/core/UiLanguage.h"
#include "plot/panel/PlotPanelTexts.h"
#include "tests/motors/MotorsTestSupport.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

// SetUp scripts axis 1's sixteen variables as 10, 20, ... 160, so field 15 showing "160" marks the
// last row as read.
class PlotParamPanelTest : public MotorScriptedTest
{
protected:
    void SetUp() override
    {
        OpenLink();
        for (int row = 0; row < CPlotParamPanelLogic::kParameterCount; ++row)
            vek.SetReply(CPlotParamPanelLogic::VariableName(row, 1), std::to_string(10 * (row + 1)));
    }

    // The button is found by object name; an ASSERT in a void helper returns only from the helper,
    // so a missing button fails the test without a click.
    static void Click(QWidget& panel, const char* name)
    {
        auto* button = panel.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

TEST_F(PlotParamPanelTest, TheFieldsShowWhatWasReadAndApplySendsWhatWasTyped)
{
    CPlotParamPanel panel(context.Get());
    // No event has been pumped yet, so no reply can have reached the fields.
    EXPECT_TRUE(panel.Field(0)->text().isEmpty()) << "nothing shows before the controller answered";
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    // Row 15 is read last, so waiting for "160" ensures every earlier row is filled, e.g. row 0
    // with "10".
    ASSERT_TRUE(PumpUntil([&] { return panel.Field(15)->text() == "160"; }));
    EXPECT_EQ(panel.Field(0)->text(), "10");

    vek.Reset();
    // Only rows 0 and 10 change; the other fourteen still hold the values read, and all sixteen
    // are written.
    panel.Field(0)->setText("2500");
    panel.Field(10)->setText("75.5");
    // c1184 applies the fields: 2500 and 75.5 go out with six decimals.
    Click(panel, "c1184");
    ASSERT_TRUE(PumpUntil([&] { return panel.Logic().IsIdle(); }));
    const std::vector<std::string> sent = SentCommands(vek);
    ASSERT_EQ(sent.size(), 16u);
    EXPECT_EQ(sent[0], "I130=2500.000000");
    EXPECT_EQ(sent[10], "I5184=75.500000");

    // Axis 4 reads its own variables.
    vek.Reset();
    // Changing the spin box re-reads on axis 4; the first query is I430 and each field's tooltip
    // names its variable on that axis.
    panel.AxisNumber()->setValue(4);
    ASSERT_TRUE(PumpUntil([&] { return panel.Logic().IsIdle(); }));
    EXPECT_EQ(SentCommands(vek).front(), "I430");
    EXPECT_EQ(panel.Field(0)->toolTip(), "I430");
}

TEST_F(PlotParamPanelTest, AFailedFirstReadIsToldOnTheStatusLineWithoutABox)
{
    // The first query fails, so the read that starts with the panel stops at row 0.
    vek.SetReply("I130", "", 3);
    CPlotParamPanel panel(context.Get());
    panel.show();
    // Waits for both a status text and an idle logic, since the status may be set before the logic
    // is idle.
    ASSERT_TRUE(PumpUntil([&] { return !panel.StatusLine()->text().isEmpty() && panel.Logic().IsIdle(); }));
    EXPECT_TRUE(panel.Logic().StatusIsFailure());
    // The automatic read reports only on the status line: no prompt, and row 0 gets no value.
    EXPECT_EQ(context.Prompter().CallCount(), 0u);
    EXPECT_TRUE(panel.Field(0)->text().isEmpty()) << "no value the controller did not give";

    // Asked for, the same failure warns.
    QTest::mouseClick(panel.findChild<QPushButton*>("c100"), Qt::LeftButton);
    // Clicking c100 reads again; the same failure now raises one prompt with the read-failed text.
    ASSERT_TRUE(PumpUntil([&] { return context.Prompter().CallCount() == 1; }));
    EXPECT_EQ(context.Prompter().LastCall()->text, PlotPanelTexts().Text(PlotPanelText::kReadFailed));
}

TEST_F(PlotParamPanelTest, TestIsDisabledWhileTheProgramRunsAndStopEndsTheRun)
{
    // A run whose pr reply stays "100", so it polls until stopped.
    vek.SetReply("CSD1", "&1 X1000#1 Y1000#2 Z1000#3");
    vek.SetReply("csp1", "X:1000 Y:2000 Z:0");
    vek.SetReply("pr", "100");
    CPlotParamPanel panel(context.Get());
    int ended = 0;
    // The logic's signal is connected because run end is only observable there, not on the widget.
    QObject::connect(&panel.Logic(), &CPlotParamPanelLogic::testRunEnded, [&] { ++ended; });
    panel.show();
    ASSERT_TRUE(PumpUntil([&] { return panel.Field(15)->text() == "160"; }));
    // c1373 starts the run and disables the Test button at once.
    Click(panel, "c1373");
    EXPECT_FALSE(panel.TestButton()->isEnabled());
    // Two path entries show the run is polling before the stop.
    ASSERT_TRUE(PumpUntil([&] { return panel.Logic().PathHistory().size() >= 2; }));
    // c1369 stops the run; Test is enabled again once testRunEnded fires.
    Click(panel, "c1369");
    ASSERT_TRUE(PumpUntil([&] { return ended == 1; }));
    EXPECT_TRUE(panel.TestButton()->isEnabled());
    // The stop's commands may still be going out after the signal, so the status is checked once
    // the logic is idle.
    ASSERT_TRUE(PumpUntil([&] { return panel.Logic().IsIdle(); }));
    EXPECT_TRUE(panel.StatusLine()->text().startsWith(PlotPanelTexts().Text(PlotPanelText::kStopped)));
    // The image is written only when VERUDA_PNG_DIR is set.
    const QString folder = qEnvironmentVariable("VERUDA_PNG_DIR");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(panel.grab().save(QDir(folder).filePath("plot-panel-stopped.png")));
    }

    // SetRunningTime shows its number unchanged in c1375.
    panel.SetRunningTime(2345);
    EXPECT_EQ(panel.findChild<QLineEdit*>("c1375")->text(), "2345");
}

TEST_F(PlotParamPanelTest, ThePanelShowsAllItsTextsInBothLanguages)
{
    const QString folder = qEnvironmentVariable("VERUDA_PNG_DIR");
    for (const UiLanguage language : {UiLanguage::English, UiLanguage::SimplifiedChinese}) {
        const QString name = language == UiLanguage::English ? "en" : "zh_CN";
        SCOPED_TRACE(name.toStdString());
        // The language is installed before the panel is built, so its texts come out in that
        // language.
        InstallUiLanguage(static_cast<int>(language));
        CPlotParamPanel panel(context.Get());
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        // Waits until the read is complete, then pumps 30 ms so the layout settles before widths
        // are measured.
        ASSERT_TRUE(PumpUntil([&] { return panel.Logic().IsIdle() && panel.Field(15)->text() == "160"; }));
        PumpFor(30);
        // Every label and button shows its whole text.
        for (QLabel* label : panel.findChildren<QLabel*>()) {
            // Word-wrapped and empty labels are skipped, since a wrapped label can be narrower
            // than its one-line size hint.
            if (label->wordWrap() || label->text().isEmpty())
                continue;
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
        for (QPushButton* button : panel.findChildren<QPushButton*>())
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        if (language == UiLanguage::SimplifiedChinese) {
            // c1373 reads "Test" in English, so a different text proves translation.
            EXPECT_NE(panel.findChild<QPushButton*>("c1373")->text(), "Test") << "the panel is translated";
        }
        if (!folder.isEmpty()) {
            EXPECT_TRUE(panel.grab().save(QDir(folder).filePath("plot-panel-" + name + ".png")));
        }
    }
    // English is restored so later tests see English texts.
    InstallUiLanguage(static_cast<int>(UiLanguage::English));
}

} // namespace
