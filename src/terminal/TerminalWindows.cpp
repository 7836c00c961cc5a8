/*
 * Registers a factory for each of the two panes in the main window's pane map. The terminal's spec
 * also carries a callback that adds a welcome line to a pane when that pane is the terminal.
 */
#include "terminal/TerminalWindows.h"

#include "terminal/CmdPane.h"
#include "terminal/ErrPane.h"

void AddTerminalPanes(std::map<PaneId, PaneSpec>& panes, CAppContext& context)
{
    panes[PaneId::Output] =
        PaneSpec{[&context](QWidget* parent) { return new CErrPane(context, parent); }, {}};
    panes[PaneId::Terminal] = PaneSpec{[&context](QWidget* parent) { return new CCmdPane(context, parent); },
                                       [](QDockWidget& pane) {
                                           // qobject_cast gives null for any other pane, which is
                                           // then left alone.
                                           if (auto* terminal = qobject_cast<CCmdPane*>(&pane))
                                               terminal->AppendWelcomeLine();
                                       }};
}
