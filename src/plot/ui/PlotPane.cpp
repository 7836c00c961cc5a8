/*
 * Makes the dockable "Plot" pane, titled from the application texts, with a CPlotDialog child as
 * its whole content.
 */
#include "plot/ui/PlotPane.h"

#include "app/core/AppTexts.h"
#include "plot/ui/PlotDialog.h"

namespace {

constexpr int kPlotTitle = 31122;

} // namespace

CPlotPane::CPlotPane(CAppContext& context, QWidget* parent)
    : QDockWidget(AppTexts().Text(kPlotTitle), parent), m_dialog(new CPlotDialog(context, this))
{
    setObjectName(QStringLiteral("CPlotPane"));
    setWidget(m_dialog);
}
