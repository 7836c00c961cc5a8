#pragma once

#include "app/core/FileChooser.h"

#include <deque>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <vector>

// A file chooser for tests: records every request and answers from a
// script, then with the default answer (empty, that is cancel, unless set).
class CRecordingFileChooser : public IFileChooser
{
public:
    enum class Kind
    {
        OpenFile,
        SaveFile,
        ChooseFolder,
    };

    struct Call
    {
        Kind kind;
        QString title;
        QString start; // the directory, or the proposed name when saving
        QString filter;
        QString answer;
        QString defaultExtension; // when saving
    };

    QString OpenFile(const QString& title, const QString& directory, const QString& filter) override;
    // The answer gets the default extension as the file dialog adds it.
    QString SaveFile(const QString& title, const QString& proposedName, const QString& filter,
                     const QString& defaultExtension) override;
    QString ChooseFolder(const QString& title, const QString& directory) override;

    void Script(std::initializer_list<QString> answers);
    void SetDefaultAnswer(const QString& answer);

    std::vector<Call> Calls() const;
    std::optional<Call> LastCall() const;
    size_t UnusedAnswers() const;
    void Clear();

private:
    QString Answer(Kind kind, const QString& title, const QString& start, const QString& filter,
                   const QString& defaultExtension = {});

    mutable std::mutex m_mutex;
    std::deque<QString> m_script;
    QString m_default;
    std::vector<Call> m_calls;
};
