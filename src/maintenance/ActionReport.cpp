/*
 * Writes one maintenance outcome to the output log as a CRLF-ended line, marked by its success.
 */
#include "maintenance/ActionReport.h"

#include "app/core/AppContext.h"
#include "app/core/OutputLog.h"

void ReportOutcome(const CAppContext& context, const QString& text, bool succeeded)
{
    if (IOutputLog* log = context.OutputLog())
        log->AppendOutput(text + QStringLiteral("\r\n"),
                          succeeded ? IOutputLog::kInformation : IOutputLog::kFailure);
}
