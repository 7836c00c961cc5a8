// Feeds arbitrary bytes to the plot's reader of gathered text and holds what
// it reads against a plain reading of the same lines: letters found with
// find, numbers read by the C library's strtod (the process runs in the "C"
// locale here), for the forms both accept. The text sits in a buffer of its
// exact size, so that a reader that runs past it is caught. The samples then
// go through everything a plot does with them: derived values, delays, the
// curves and a CSV row.
#include "plot/base/DelayEstimation.h"
#include "plot/base/GatherTextReader.h"
#include "plot/base/PlotCurves.h"
#include "plot/base/PlotQuantities.h"
#include "plot/base/SampleCsv.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

constexpr std::string_view kLetters = "txXyYuUvV"; // in the order of Channel

// The value strtod reads two characters after the letter, when it is a form
// the reader must agree on (no hexadecimal, infinity or NaN spelled out);
// false when there is none to compare.
bool ReferenceValue(std::string_view line, std::size_t letter, double& value)
{
    std::size_t start = letter + 2;
    if (start >= line.size()) {
        value = 0;
        return true;
    }
    std::size_t p = start;
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t'))
        ++p;
    if (p < line.size() && (line[p] == '+' || line[p] == '-'))
        ++p;
    if (p >= line.size() || !((line[p] >= '0' && line[p] <= '9') || line[p] == '.')) {
        value = 0;
        return true;
    }
    if (line[p] == '0' && p + 1 < line.size() && (line[p + 1] == 'x' || line[p + 1] == 'X'))
        return false;
    const std::string copy(line.substr(start));
    value = std::strtod(copy.c_str(), nullptr);
    return true;
}

bool SameReading(double got, double expected)
{
    if (std::fabs(expected) < DBL_MIN)
        return std::fabs(got) < DBL_MIN;
    return got == expected;
}

void CheckAgainstPlainReading(std::string_view text, const GatherReadResult& result)
{
    const GatherSamples& samples = result.samples;
    std::size_t sample = 0;
    std::size_t lineStart = 0;
    while (sample < samples.Size()) {
        Check(lineStart <= text.size());
        const std::size_t newline = text.find('\n', lineStart);
        const std::string_view line = text.substr(
            lineStart, newline == std::string_view::npos ? std::string_view::npos : newline - lineStart);
        const bool header =
            line.find('A') != std::string_view::npos && line.find('B') != std::string_view::npos;
        if (!header) {
            for (std::size_t c = 0; c < kLetters.size(); ++c) {
                const std::size_t at = line.find(kLetters[c]);
                Check(at != std::string_view::npos);
                double expected = 0;
                if (ReferenceValue(line, at, expected))
                    Check(SameReading(samples.channels[c][sample], expected));
            }
            ++sample;
        }
        if (newline == std::string_view::npos)
            break;
        lineStart = newline + 1;
    }
    Check(sample == samples.Size());
}

void Exercise(const GatherSamples& samples)
{
    const PhaseDelays delays = EstimatePhaseDelays(samples);
    Check(std::isfinite(delays.axis1) && std::isfinite(delays.axis2));
    const SampleLag lag{true, LagInSamples(samples, delays.axis1), LagInSamples(samples, delays.axis2)};
    const AxisScales scales{samples.headerScaleA == 0 ? 1000 : samples.headerScaleA,
                            samples.headerScaleB == 0 ? 1000 : samples.headerScaleB};
    const CQuantityReader reader(samples, PlotUnit::Millimetre, scales, lag);
    const PlotSelection selection{Vertical::kTrackErr, Vertical::kActPos2, Horizontal::Time, 1, true, false};
    const PlotCurves curves = BuildPlotCurves(samples, selection, reader, 1.7);
    Check(curves.curve1.x.size() == samples.Size() && curves.curve2.y.size() == samples.Size());
    Check(std::isfinite(curves.timeFactor) && curves.timeFactor > 0);
    if (samples.Size() > 0)
        Check(!SampleCsvRow(reader, samples.Size() - 1).empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto exact = std::make_unique<char[]>(size);
    if (size > 0)
        std::memcpy(exact.get(), data, size);
    const std::string_view text(exact.get(), size);
    // A small limit so that the limit itself is reached too.
    const GatherReadResult result = ReadGatherText(text, {}, 64);
    const GatherSamples& samples = result.samples;
    for (const auto& values : samples.channels)
        Check(values.size() == samples.Size());
    for (const auto& values : samples.derived)
        Check(values.size() == samples.Size());
    Check(samples.Size() <= 64);
    Check((samples.headerScaleA == 0) == (samples.headerScaleB == 0));
    CheckAgainstPlainReading(text, result);
    Exercise(samples);
    return 0;
}
