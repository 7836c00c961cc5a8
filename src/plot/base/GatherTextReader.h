#pragma once

#include "plot/base/GatherSamples.h"

#include <cstddef>
#include <functional>
#include <stop_token>
#include <string_view>

// Reads the text the controller gathers (or a "PlotData.txt") into samples.
//
// Lines are separated by "\n". A line holding both "A" and "B" is a header:
// the integers two characters after the first "A" and the first "B" are the
// counts per millimetre of motors 1 and 2. A line holding all of X Y U V x y
// u v t is a sample: each value is the decimal number two characters after
// the first occurrence of its letter (0 when none begins there). Any other
// line ends the reading, so a text that breaks off is read up to the break.
//
// Numbers are read without regard to the process locale.

inline constexpr std::size_t kMaxPlotSamples = 5'000'000;

enum class GatherReadEnd
{
    EndOfText,   // every line was read
    OtherLine,   // a line that is neither header nor sample ended the reading
    SampleLimit, // the sample limit was reached
    Cancelled,   // the stop token asked to stop; the samples so far are kept
};

struct GatherReadResult
{
    GatherSamples samples;
    GatherReadEnd end = GatherReadEnd::EndOfText;
    // The line (from 1) that ended the reading, for OtherLine.
    std::size_t endLine = 0;
};

struct GatherReadControl
{
    std::stop_token stop;
    // Told now and then how many bytes of the text were read.
    std::function<void(std::size_t done, std::size_t total)> progress;
};

// Reads the samples and derives their accelerations (DeriveAccelerations);
// all arrays are reserved once at the most the text can hold, so that the
// plot data is allocated once. A cancelled reading keeps its samples but
// derives nothing.
GatherReadResult ReadGatherText(std::string_view text, const GatherReadControl& control = {},
                                std::size_t maxSamples = kMaxPlotSamples);
