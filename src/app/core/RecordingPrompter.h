#pragma once

#include "app/core/Prompter.h"

#include <deque>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <vector>

// A prompter for tests: records every message and answers from a script.
// Answers are taken in order; when the script is used up, the default
// answer is given where the box offers it, else the box's first button (Ok
// or Yes). A scripted answer that the box cannot give (Yes to an Ok box) is a
// fault of the code under test or of the script: it is recorded as a
// mismatch and the box's fallback answer is given instead, so a test can
// check Mismatches() and the code still sees a possible answer.
class CRecordingPrompter : public IPrompter
{
public:
    struct Call
    {
        QString title;
        QString text;
        PromptIcon icon;
        PromptButtons buttons;
        PromptAnswer answer;
    };

    CRecordingPrompter() = default;
    explicit CRecordingPrompter(PromptAnswer defaultAnswer) : m_default(defaultAnswer) {}

    PromptAnswer Show(const QString& title, const QString& text, PromptIcon icon,
                      PromptButtons buttons = PromptButtons::Ok) override;

    void Script(std::initializer_list<PromptAnswer> answers);
    void SetDefaultAnswer(std::optional<PromptAnswer> answer);

    std::vector<Call> Calls() const;
    // The last call; empty when nothing was shown.
    std::optional<Call> LastCall() const;
    size_t CallCount() const;
    size_t UnusedAnswers() const;
    size_t Mismatches() const;
    void Clear();

private:
    PromptAnswer FallbackAnswer(PromptButtons buttons) const;

    mutable std::mutex m_mutex; // worker threads show messages too
    std::deque<PromptAnswer> m_script;
    std::optional<PromptAnswer> m_default;
    std::vector<Call> m_calls;
    size_t m_mismatches = 0;
};
