#pragma once

#include <QString>

// Windows ask the user through this interface instead of opening message
// boxes themselves: the application installs the real one, tests install a
// recording one that answers as scripted, so no test ever waits on a modal box.

enum class PromptIcon
{
    None,
    Information, // success
    Warning,     // refused input
    Error,       // failure
    Question,
};

enum class PromptButtons
{
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel,
};

enum class PromptAnswer
{
    Ok,
    Cancel,
    Yes,
    No,
};

// Whether a box with these buttons can give this answer.
bool PromptAllows(PromptButtons buttons, PromptAnswer answer);

// The answer of a box dismissed without choosing (Escape or its close
// button): Cancel where there is one, else No, else Ok.
PromptAnswer PromptDismissAnswer(PromptButtons buttons);

class IPrompter
{
public:
    virtual ~IPrompter() = default;

    // Shows the message and waits for the answer, which is always one the
    // buttons allow. May be called from any thread.
    virtual PromptAnswer Show(const QString& title, const QString& text, PromptIcon icon,
                              PromptButtons buttons = PromptButtons::Ok) = 0;
};
