/*
 * Tests the prompt rules and two recording test doubles, CRecordingPrompter and
 * CRecordingFileChooser. The prompter answers from its script in order, then from its default;
 * when an answer is not among the box's buttons the box's own button answers instead, and a
 * scripted misfit counts as a mismatch. Every Show and every chooser request is logged with its
 * arguments and answer for later checks, and the prompter's log must stay whole under calls from
 * several threads at once.
 */
#include "app/core/RecordingPrompter.h"

#include "app/core/RecordingFileChooser.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(PromptRules, DismissingGivesTheSafeAnswer)
{
    // Dismissing gives the least committing answer: Ok for an Ok box, Cancel wherever Cancel
    // exists, and No for YesNo.
    EXPECT_EQ(PromptDismissAnswer(PromptButtons::Ok), PromptAnswer::Ok);
    EXPECT_EQ(PromptDismissAnswer(PromptButtons::OkCancel), PromptAnswer::Cancel);
    EXPECT_EQ(PromptDismissAnswer(PromptButtons::YesNo), PromptAnswer::No);
    EXPECT_EQ(PromptDismissAnswer(PromptButtons::YesNoCancel), PromptAnswer::Cancel);
    // PromptAllows is true only when the answer is one of the box's buttons.
    EXPECT_FALSE(PromptAllows(PromptButtons::YesNo, PromptAnswer::Cancel));
    EXPECT_TRUE(PromptAllows(PromptButtons::YesNoCancel, PromptAnswer::Cancel));
}

TEST(RecordingPrompter, AnswersAsScriptedThenByDefault)
{
    // No is the default once the script runs out.
    CRecordingPrompter prompter(PromptAnswer::No);
    prompter.Script({PromptAnswer::Yes, PromptAnswer::Cancel});

    EXPECT_EQ(prompter.Show("VerUda", "first?", PromptIcon::Information, PromptButtons::YesNo),
              PromptAnswer::Yes);
    EXPECT_EQ(prompter.Show("VerUda", "second?", PromptIcon::Question, PromptButtons::OkCancel),
              PromptAnswer::Cancel);
    EXPECT_EQ(prompter.Show("VerUda", "third?", PromptIcon::Question, PromptButtons::YesNo),
              PromptAnswer::No);
    // The default does not fit an Ok box: the box's only button answers.
    EXPECT_EQ(prompter.Show("Test Result", "Normal communication!", PromptIcon::Information),
              PromptAnswer::Ok);

    const auto calls = prompter.Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].text, "first?");
    EXPECT_EQ(calls[0].icon, PromptIcon::Information);
    EXPECT_EQ(calls[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(calls[3].title, "Test Result");
    EXPECT_EQ(calls[3].buttons, PromptButtons::Ok);
    EXPECT_EQ(calls[3].answer, PromptAnswer::Ok);
    // Both scripted answers were consumed, so none is left over.
    EXPECT_EQ(prompter.UnusedAnswers(), 0u);
    EXPECT_EQ(prompter.Mismatches(), 0u);
}

TEST(RecordingPrompter, WithoutDefaultTheFirstButtonAnswers)
{
    CRecordingPrompter prompter;
    // With no default, the box's first button answers: Ok for OkCancel, Yes for YesNoCancel.
    EXPECT_EQ(prompter.Show("t", "x", PromptIcon::Warning, PromptButtons::OkCancel), PromptAnswer::Ok);
    EXPECT_EQ(prompter.Show("t", "x", PromptIcon::Warning, PromptButtons::YesNoCancel), PromptAnswer::Yes);
    // A prompter that has shown nothing has no last call.
    EXPECT_FALSE(CRecordingPrompter().LastCall().has_value());
}

TEST(RecordingPrompter, AnImpossibleScriptedAnswerIsCountedNotGiven)
{
    CRecordingPrompter prompter;
    prompter.Script({PromptAnswer::Yes});
    // Code that shows an Ok box where the test expected a question.
    EXPECT_EQ(prompter.Show("t", "x", PromptIcon::Error, PromptButtons::Ok), PromptAnswer::Ok);
    // The scripted Yes fits no Ok box, so Ok answers and the misfit is counted; Clear resets both
    // that count and the log.
    EXPECT_EQ(prompter.Mismatches(), 1u);
    prompter.Clear();
    EXPECT_EQ(prompter.Mismatches(), 0u);
    EXPECT_EQ(prompter.CallCount(), 0u);
}

TEST(RecordingPrompter, WorkerThreadsMayShowMessages)
{
    CRecordingPrompter prompter;
    std::vector<std::thread> workers;
    // Four threads of 100 calls each must log exactly 400; any lost update would show as fewer.
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&prompter] {
            for (int i = 0; i < 100; ++i)
                prompter.Show("t", "Return to zero end!", PromptIcon::Warning);
        });
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(prompter.CallCount(), 400u);
}

TEST(RecordingFileChooser, RecordsRequestsAndAnswersFromTheScript)
{
    CRecordingFileChooser chooser;
    // An empty scripted answer stands for a cancelled dialog.
    chooser.Script({"/tmp/a.cfg", ""});
    EXPECT_EQ(chooser.OpenFile("Open", "/tmp", "Config (*.cfg)"), "/tmp/a.cfg");
    EXPECT_EQ(chooser.SaveFile("Save", "PlotData.txt", "Text (*.txt)", ".txt"), "") << "scripted cancel";
    // With the script used up and no default set, the answer is empty, meaning cancel.
    EXPECT_EQ(chooser.ChooseFolder("Folder", "/home"), "") << "default is cancel";
    chooser.SetDefaultAnswer("/opt");
    EXPECT_EQ(chooser.ChooseFolder("Folder", "/home"), "/opt");

    const auto calls = chooser.Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, CRecordingFileChooser::Kind::OpenFile);
    EXPECT_EQ(calls[0].filter, "Config (*.cfg)");
    EXPECT_EQ(calls[1].kind, CRecordingFileChooser::Kind::SaveFile);
    // For SaveFile the start field holds the suggested file name.
    EXPECT_EQ(calls[1].start, "PlotData.txt");
    EXPECT_EQ(calls[2].kind, CRecordingFileChooser::Kind::ChooseFolder);
    EXPECT_EQ(calls[3].answer, "/opt");
    EXPECT_EQ(chooser.UnusedAnswers(), 0u);
}

} // namespace
