/*
 * Holds the fixed table of plot preset buttons and looks presets up by caption. Each preset
 * carries a full selection, and AppliedTo keeps the current vertical 2 or horizontal 2 list
 * wherever the preset does not set it. Lookups walk the table in order and return a copy of the
 * first entry whose caption matches, with case ignored through std::tolower.
 */
#include "plot/base/PlotPresets.h"

#include <algorithm>
#include <cctype>

namespace {

// Over-time presets turn the second curve on and set vertical 2; they leave horizontal 2 unused
// and unset, so the current one is kept.
constexpr PlotPreset Over(int button, std::string_view name, int v1, int v2)
{
    return PlotPreset{button, name, PlotSelection{v1, v2, Horizontal::Time, 1, true, false}, true, false};
}

// TrackError shows one curve and does not set vertical 2, so the current vertical 2 survives it.
constexpr PlotPreset kPresets[] = {
    Over(1642, "#1Position", Vertical::kCmdPos1, Vertical::kActPos1),
    Over(1643, "#2Position", Vertical::kCmdPos2, Vertical::kActPos2),
    Over(1640, "#1Velocity", Vertical::kDesVel1, Vertical::kActVel1),
    Over(1641, "#2Velocity", Vertical::kDesVel2, Vertical::kActVel2),
    Over(1511, "CompVel", Vertical::kPathDesVel, Vertical::kPathActVel),
    Over(1512, "FollorError", Vertical::kFolErr1, Vertical::kFolErr2),
    Over(1514, "Acceleration", Vertical::kPathDesAcc, Vertical::kPathActAcc),
    {1644, "TrackError", PlotSelection{Vertical::kTrackErr, 0, Horizontal::Time, 0, false, false}, false,
     false},
    // Motor 2 against motor 1: the commanded and the actual track.
    {1510, "Track", PlotSelection{Vertical::kCmdPos2, Vertical::kActPos2, Horizontal::CmdPos1, 1, true, true},
     true, true},
};

// std::equal over both ranges requires equal lengths, so a prefix never matches; the unsigned char
// cast keeps tolower defined for bytes above 127.
bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

// For example, #1Position over a selection with vertical 2 = kDesVel1 replaces it with kActPos1
// but keeps the current horizontal 2, while Track sets both lists.
PlotSelection PlotPreset::AppliedTo(const PlotSelection& current) const
{
    PlotSelection applied = selection;
    if (!setsVertical2)
        applied.vertical2 = current.vertical2;
    if (!setsHorizontal2)
        applied.horizontal2 = current.horizontal2;
    return applied;
}

std::span<const PlotPreset> PlotPresets()
{
    return kPresets;
}

std::optional<PlotPreset> FindPlotPreset(std::string_view name)
{
    for (const PlotPreset& preset : kPresets)
        if (SameIgnoringCase(preset.name, name))
            return preset;
    return std::nullopt;
}
