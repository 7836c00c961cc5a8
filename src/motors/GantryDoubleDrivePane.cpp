/*
 * Docking pane titled with the gantry text from MotorTexts, whose widget is a
 * CGantryDoubleDriveDlg parented to the pane, with its context menu blocked.
 */
#include "motors/GantryDoubleDrivePane.h"

#include "motors/GantryDoubleDriveDlg.h"
#include "motors/MotorTexts.h"

CGantryDoubleDrivePane::CGantryDoubleDrivePane(CAppContext& context, QWidget* parent)
    : QDockWidget(MotorTexts().Text(MotorText::kGantryTitle), parent),
      m_dialog(new CGantryDoubleDriveDlg(context, this))
{
    setObjectName(QStringLiteral("CGantryDoubleDrivePane"));
    setContextMenuPolicy(Qt::PreventContextMenu);
    setWidget(m_dialog);
}
