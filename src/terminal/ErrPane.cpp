/*
 * Wraps the output log dialog in a titled dock widget and makes it the application's output log
 * for the pane's lifetime. The destructor clears the log only if no other log has been set since.
 */
#include "terminal/ErrPane.h"

#include "app/core/AppContext.h"
#include "app/core/AppTexts.h"
#include "terminal/ErrControlDlg.h"

namespace {

constexpr int kOutputWindowTitle = 31110;

} // namespace

CErrPane::CErrPane(CAppContext& context, QWidget* parent)
    : QDockWidget(AppTexts().Text(kOutputWindowTitle), parent), m_context(context),
      m_dialog(new CErrControlDlg(this))
{
    setObjectName(QStringLiteral("CErrPane"));
    setWidget(m_dialog);
    m_context.SetOutputLog(m_dialog);
}

CErrPane::~CErrPane()
{
    // Callers must not reach a log that is gone.
    if (m_context.OutputLog() == m_dialog)
        m_context.SetOutputLog(nullptr);
}

IOutputLog& CErrPane::Log() const
{
    return *m_dialog;
}
