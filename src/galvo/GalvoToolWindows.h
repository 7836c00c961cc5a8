#pragma once

#include <QString>
#include <optional>

class CAppContext;
class CMainFrame;
class QWidget;

// Serves the calibration analysis and calculator commands with their windows.
void RegisterGalvoToolWindows(CAppContext& context, CMainFrame& frame);

// Runs the figure generator for program number modally; the program it
// generated, or nothing when the user closed it without generating.
std::optional<QString> RunFigureGenerator(CAppContext& context, QWidget* parent, int number);
