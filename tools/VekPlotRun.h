// What vekplot does with its command line, apart from painting a PNG, which
// needs Qt and is handed in.
#ifndef TOOLS_VEKPLOTRUN_H
#define TOOLS_VEKPLOTRUN_H

#include "cad/Drawing.h"
#include "cad/ViewTransform.h"
#include "plot/draw/PlotOverlay.h"
#include "tools/VekPlotOptions.h"

#include <functional>
#include <ostream>
#include <string>

namespace vekplot {

inline constexpr int kExitDone = 0;
inline constexpr int kExitFile = 1;
inline constexpr int kExitUsage = 2;

// The image size of --png and --svg.
inline constexpr int kImageWidth = 1600;
inline constexpr int kImageHeight = 1000;

// Saves the plot as PNG; false with the reason in error.
using PngWriter = std::function<bool(const cad::CDrawing&, const cad::CViewTransform&, const PlotAnnotations&,
                                     const std::string& path, std::string& error)>;

// Reads the file, prints the sample count, the axis scales and the delays to
// out, writes what the options ask for; problems go to err. An empty
// pngWriter: this build cannot write PNG.
int Run(const Options& options, std::ostream& out, std::ostream& err, const PngWriter& pngWriter);

} // namespace vekplot

#endif
