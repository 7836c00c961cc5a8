#pragma once

class CAppContext;
class CMainFrame;

// Joins the program list to the parts it works with, where the application
// has them: the list opens its programs in the editors, which pick their
// keyword set from its selection, and its download of a program file goes
// through the maintenance transfer; its "Vector graphic" runs the figure
// generator.
void LinkProgramList(CAppContext& context, CMainFrame& frame);
