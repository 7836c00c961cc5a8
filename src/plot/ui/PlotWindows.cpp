/*
 * Registers the plot pane: a factory that builds CPlotPane, and a callback that makes its dialog's
 * logic reread the axis scales, doing nothing for panes of other types.
 */
#include "plot/ui/PlotWindows.h"

#include "plot/ui/PlotDialog.h"
#include "plot/ui/PlotPane.h"

void AddPlotPanes(std::map<PaneId, PaneSpec>& panes, CAppContext& context)
{
    // context is captured by reference, so it must outlive this map entry.
    panes[PaneId::Plot] = PaneSpec{[&context](QWidget* parent) { return new CPlotPane(context, parent); },
                                   [](QDockWidget& pane) {
                                       if (auto* plot = qobject_cast<CPlotPane*>(&pane))
                                           plot->Dialog().Logic().ReadAxisScales();
                                   }};
}
