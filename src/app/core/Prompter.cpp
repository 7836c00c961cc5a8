/*
 * Maps each set of buttons to the answers it can give and to the answer of a box that was
 * dismissed. The recording prompter uses PromptAllows to check its scripted answers.
 */
#include "app/core/Prompter.h"

bool PromptAllows(PromptButtons buttons, PromptAnswer answer)
{
    switch (buttons) {
    case PromptButtons::Ok:
        return answer == PromptAnswer::Ok;
    case PromptButtons::OkCancel:
        return answer == PromptAnswer::Ok || answer == PromptAnswer::Cancel;
    case PromptButtons::YesNo:
        return answer == PromptAnswer::Yes || answer == PromptAnswer::No;
    case PromptButtons::YesNoCancel:
        return answer == PromptAnswer::Yes || answer == PromptAnswer::No || answer == PromptAnswer::Cancel;
    }
    // Reached only for a value outside the enum, which then allows no answer.
    return false;
}

PromptAnswer PromptDismissAnswer(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::Ok:
        return PromptAnswer::Ok;
    case PromptButtons::YesNo:
        return PromptAnswer::No;
    case PromptButtons::OkCancel:
    case PromptButtons::YesNoCancel:
        return PromptAnswer::Cancel;
    }
    // A value outside the enum is dismissed as Cancel.
    return PromptAnswer::Cancel;
}
