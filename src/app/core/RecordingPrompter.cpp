/*
 * Show works under one mutex. It computes the box's fallback, then takes the next scripted answer
 * when the box allows it and counts a mismatch when it does not, and records the call with the
 * answer given. The other methods add to the script, set the default and read the record.
 */
#include "app/core/RecordingPrompter.h"

PromptAnswer CRecordingPrompter::FallbackAnswer(PromptButtons buttons) const
{
    // A default the box cannot give is passed over: a default of No on an Ok box falls back to Ok.
    if (m_default && PromptAllows(buttons, *m_default))
        return *m_default;
    return buttons == PromptButtons::YesNo || buttons == PromptButtons::YesNoCancel ? PromptAnswer::Yes
                                                                                    : PromptAnswer::Ok;
}

PromptAnswer CRecordingPrompter::Show(const QString& title, const QString& text, PromptIcon icon,
                                      PromptButtons buttons)
{
    const std::lock_guard lock(m_mutex);
    // The fallback is ready before the script is read, so a mismatched scripted answer is still
    // replaced by one the box allows.
    PromptAnswer answer = FallbackAnswer(buttons);
    if (!m_script.empty()) {
        const PromptAnswer scripted = m_script.front();
        // A mismatched answer is used up as well, so the next call takes the next scripted answer
        // instead of trying this one again.
        m_script.pop_front();
        if (PromptAllows(buttons, scripted))
            answer = scripted;
        else
            ++m_mismatches;
    }
    m_calls.push_back(Call{title, text, icon, buttons, answer});
    return answer;
}

void CRecordingPrompter::Script(std::initializer_list<PromptAnswer> answers)
{
    const std::lock_guard lock(m_mutex);
    m_script.insert(m_script.end(), answers.begin(), answers.end());
}

void CRecordingPrompter::SetDefaultAnswer(std::optional<PromptAnswer> answer)
{
    const std::lock_guard lock(m_mutex);
    m_default = answer;
}

std::vector<CRecordingPrompter::Call> CRecordingPrompter::Calls() const
{
    const std::lock_guard lock(m_mutex);
    return m_calls;
}

std::optional<CRecordingPrompter::Call> CRecordingPrompter::LastCall() const
{
    const std::lock_guard lock(m_mutex);
    if (m_calls.empty())
        return std::nullopt;
    return m_calls.back();
}

size_t CRecordingPrompter::CallCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_calls.size();
}

size_t CRecordingPrompter::UnusedAnswers() const
{
    const std::lock_guard lock(m_mutex);
    return m_script.size();
}

size_t CRecordingPrompter::Mismatches() const
{
    const std::lock_guard lock(m_mutex);
    return m_mismatches;
}

void CRecordingPrompter::Clear()
{
    const std::lock_guard lock(m_mutex);
    m_script.clear();
    m_calls.clear();
    // The default answer survives Clear; only the script, the record and the mismatch count are
    // reset.
    m_mismatches = 0;
}
