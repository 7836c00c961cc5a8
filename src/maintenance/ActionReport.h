#pragma once

#include <QString>

class CAppContext;

// The outcome of a maintenance action as one line of the output window, so
// that an action without a message box of its own still says what it did:
// in the output window's colour for results when it succeeded, red when not.
// Nothing when the application has no output window.
void ReportOutcome(const CAppContext& context, const QString& text, bool succeeded);
