/*
 * Wraps a CCmdDialog in a dock widget titled from the application texts, gives it the
 * application's link and link-health monitor, and remembers the last row the dialog copied.
 */
#include "terminal/CmdPane.h"

#include "app/core/AppContext.h"
#include "app/core/AppTexts.h"
#include "terminal/CmdDialog.h"

namespace {

constexpr int kTerminalTitle = 31114;

} // namespace

CCmdPane::CCmdPane(CAppContext& context, QWidget* parent)
    : QDockWidget(AppTexts().Text(kTerminalTitle), parent), m_dialog(new CCmdDialog(context.Link(), this))
{
    setObjectName(QStringLiteral("CCmdPane"));
    setWidget(m_dialog);
    m_dialog->Logic().SetLinkHealth(context.LinkHealth());
    connect(m_dialog, &CCmdDialog::rowCopied, this, [this](const QString& row) { m_copiedRow = row; });
}

void CCmdPane::AppendWelcomeLine()
{
    m_dialog->AppendWelcomeLine();
}
