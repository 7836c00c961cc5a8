/*
 * Every request goes through Answer, which under one mutex takes the next scripted path or the
 * default, adds the default extension when saving, and records the request with that answer. The
 * other methods add to the script or read the record under the same mutex.
 */
#include "app/core/RecordingFileChooser.h"

QString CRecordingFileChooser::Answer(Kind kind, const QString& title, const QString& start,
                                      const QString& filter, const QString& defaultExtension)
{
    const std::lock_guard lock(m_mutex);
    // Once the script is used up, the default answer is given: empty unless set, which callers
    // read as a cancel.
    QString answer = m_default;
    if (!m_script.empty()) {
        answer = m_script.front();
        m_script.pop_front();
    }
    // Only SaveFile passes an extension. For the other requests it is empty and the answer stays
    // as it is; an empty cancel stays empty in every case.
    answer = WithDefaultExtension(answer, defaultExtension);
    // The answer recorded is the one returned, extension included.
    m_calls.push_back(Call{kind, title, start, filter, answer, defaultExtension});
    return answer;
}

QString CRecordingFileChooser::OpenFile(const QString& title, const QString& directory, const QString& filter)
{
    return Answer(Kind::OpenFile, title, directory, filter);
}

QString CRecordingFileChooser::SaveFile(const QString& title, const QString& proposedName,
                                        const QString& filter, const QString& defaultExtension)
{
    return Answer(Kind::SaveFile, title, proposedName, filter, defaultExtension);
}

QString CRecordingFileChooser::ChooseFolder(const QString& title, const QString& directory)
{
    return Answer(Kind::ChooseFolder, title, directory, QString());
}

void CRecordingFileChooser::Script(std::initializer_list<QString> answers)
{
    const std::lock_guard lock(m_mutex);
    m_script.insert(m_script.end(), answers.begin(), answers.end());
}

void CRecordingFileChooser::SetDefaultAnswer(const QString& answer)
{
    const std::lock_guard lock(m_mutex);
    m_default = answer;
}

std::vector<CRecordingFileChooser::Call> CRecordingFileChooser::Calls() const
{
    const std::lock_guard lock(m_mutex);
    return m_calls;
}

std::optional<CRecordingFileChooser::Call> CRecordingFileChooser::LastCall() const
{
    const std::lock_guard lock(m_mutex);
    if (m_calls.empty())
        return std::nullopt;
    return m_calls.back();
}

size_t CRecordingFileChooser::UnusedAnswers() const
{
    const std::lock_guard lock(m_mutex);
    return m_script.size();
}

void CRecordingFileChooser::Clear()
{
    const std::lock_guard lock(m_mutex);
    // m_default is kept, so a default set before Clear still answers later calls.
    m_script.clear();
    m_calls.clear();
}
