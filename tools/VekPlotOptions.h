// The command line of vekplot.
#ifndef TOOLS_VEKPLOTOPTIONS_H
#define TOOLS_VEKPLOTOPTIONS_H

#include "plot/base/PlotPresets.h"
#include "plot/base/PlotQuantities.h"

#include <string>
#include <vector>

namespace vekplot {

struct Options
{
    std::string file;
    PlotPreset preset{};
    PlotUnit unit = PlotUnit::Millimetre;
    std::string csv;
    std::string png;
    std::string svg;
    bool help = false;
};

// Fills options from argv[1..]; false with the reason in error for a
// command line that makes no sense.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

const char* UsageText();

} // namespace vekplot

#endif
