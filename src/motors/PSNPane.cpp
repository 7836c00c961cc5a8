/*
 * Wraps one CPSNDialog as the dock pane's only widget and hands out that dialog's logic as the
 * monitor the main window starts and stops.
 */
#include "motors/PSNPane.h"

#include "app/core/AppTexts.h"
#include "motors/PSNDialog.h"

namespace {

constexpr int kPositionTitle = 31112;

} // namespace

CPSNPane::CPSNPane(CAppContext& context, QWidget* parent)
    : QDockWidget(AppTexts().Text(kPositionTitle), parent), m_dialog(new CPSNDialog(context, this))
{
    setObjectName(QStringLiteral("CPSNPane"));
    setContextMenuPolicy(Qt::PreventContextMenu);
    setWidget(m_dialog);
}

IMonitor& CPSNPane::Monitor() const
{
    return m_dialog->Logic();
}
