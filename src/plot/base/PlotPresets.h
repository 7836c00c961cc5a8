#pragma once

#include "plot/base/PlotCurves.h"

#include <optional>
#include <span>
#include <string_view>

// The preset buttons of the plot window: each sets the curve lists and plots.
struct PlotPreset
{
    int buttonId;
    std::string_view name; // the button's English caption, also vekplot's --preset
    PlotSelection selection;
    // The lists a preset leaves as they are.
    bool setsVertical2 = true;
    bool setsHorizontal2 = false;

    // The selection after pressing the preset with current selected.
    PlotSelection AppliedTo(const PlotSelection& current) const;
};

std::span<const PlotPreset> PlotPresets();
// By name, ignoring case; nothing for an unknown name.
std::optional<PlotPreset> FindPlotPreset(std::string_view name);
