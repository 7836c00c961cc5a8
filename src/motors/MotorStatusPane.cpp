/*
 * Wraps the motor status dialog in a dock widget titled from the application texts, and hands out
 * the dialog's logic as the monitor the main window stops and starts.
 */
#include "motors/MotorStatusPane.h"

#include "app/core/AppTexts.h"
#include "motors/MotorStatusDialog.h"

namespace {

constexpr int kStatusTitle = 31116;

} // namespace

CMotorStatusPane::CMotorStatusPane(CAppContext& context, QWidget* parent)
    : QDockWidget(AppTexts().Text(kStatusTitle), parent), m_dialog(new CMotorStatusDialog(context, this))
{
    setObjectName(QStringLiteral("CMotorStatusPane"));
    setContextMenuPolicy(Qt::PreventContextMenu);
    setWidget(m_dialog);
}

IMonitor& CMotorStatusPane::Monitor() const
{
    return m_dialog->Logic();
}
