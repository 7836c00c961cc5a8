#pragma once

#include "plot/base/PlotQuantities.h"

#include <cstddef>
#include <string>
#include <string_view>

// The gather buffer holds the last gathered or imported text; what does not
// fit, with room for a terminator, is refused on upload and cut on import.
inline constexpr std::size_t kGatherBufferBytes = 20'000'000;
inline constexpr std::size_t kGatherTextLimit = kGatherBufferBytes - 1;

// "PlotData.txt": the line "A=<a>,B=<b>" and then the gathered text, so that
// an import plots the same values in the same millimetres.
std::string PlotDataHeader(AxisScales scales);

// Writes the file; false (with errno kept) when it cannot be written whole.
// The file is replaced only once written, so a failed export leaves an
// existing file as it was.
bool WritePlotDataFile(const std::string& path, AxisScales scales, std::string_view gathered);

enum class ImportResult
{
    Read,
    Cut,        // longer than the gather buffer: its first bytes were read
    CannotOpen, // nothing was read (missing, unreadable, a folder)
};

// Reads at most kGatherTextLimit bytes of the file into text; text is left
// as it was when the file cannot be opened or read.
ImportResult ReadPlotDataFile(const std::string& path, std::string& text);
