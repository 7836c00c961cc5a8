/*
 * Parses vekplot's arguments into Options: one input file, a curve preset looked up by name, a
 * position unit, and optional CSV, PNG and SVG outputs. Each value option takes the next argument
 * through TakeValue. The list from PlotPresets supplies both the default preset and the names
 * shown when a preset is unknown.
 */
#include "tools/VekPlotOptions.h"

namespace vekplot {
namespace {

// Refuses a value that is missing or empty. On success, i points at the value so the caller's loop
// steps past it. The message names the option, which sits at i before the advance and at i-1 after
// it.
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, std::string& value, std::string& error)
{
    if (i + 1 >= args.size()) {
        error = args[i] + " needs a value";
        return false;
    }
    value = args[++i];
    if (value.empty()) {
        error = args[i - 1] + " needs a value";
        return false;
    }
    return true;
}

std::string PresetNames()
{
    std::string names;
    // Joins the preset names in PlotPresets order, with a comma and space between each pair and
    // none before the first.
    for (const PlotPreset& preset : PlotPresets())
        names += (names.empty() ? "" : ", ") + std::string(preset.name);
    return names;
}

} // namespace

bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error)
{
    options = Options{};
    // The first preset is the default, so PlotPresets must not be empty: front() on an empty list
    // is undefined.
    options.preset = PlotPresets().front();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string value;
        if (arg == "-h" || arg == "--help") {
            options.help = true;
            return true;
        }
        if (arg == "--preset") {
            if (!TakeValue(args, i, value, error))
                return false;
            const auto preset = FindPlotPreset(value);
            if (!preset) {
                error = "unknown preset \"" + value + "\" (one of " + PresetNames() + ")";
                return false;
            }
            options.preset = *preset;
        } else if (arg == "--unit") {
            if (!TakeValue(args, i, value, error))
                return false;
            if (value == "mm") {
                options.unit = PlotUnit::Millimetre;
            } else if (value == "count") {
                options.unit = PlotUnit::Count;
            } else {
                error = "--unit is mm or count, not \"" + value + "\"";
                return false;
            }
        } else if (arg == "--csv" || arg == "--png" || arg == "--svg") {
            if (!TakeValue(args, i, value, error))
                return false;
            (arg == "--csv" ? options.csv : arg == "--png" ? options.png : options.svg) = value;
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            error = "unknown option " + arg;
            return false;
        } else if (options.file.empty()) {
            options.file = arg;
        } else {
            error = "one FILE only";
            return false;
        }
    }
    // Help is the only way to succeed without a file.
    if (options.file.empty()) {
        error = "FILE is missing";
        return false;
    }
    return true;
}

const char* UsageText()
{
    return "usage: vekplot FILE [--preset NAME] [--unit mm|count] [--csv OUT] [--png OUT] [--svg OUT]\n"
           "\n"
           "Reads gathered motion data (as uploaded from the controller, or a PlotData.txt the plot\n"
           "window exported) and prints the sample count, the axis scales and the estimated delays\n"
           "(ms; negative where the actual position follows the command late).\n"
           "\n"
           "  --preset NAME    the curves, as the plot window's preset buttons: #1Position (default),\n"
           "                   #2Position, #1Velocity, #2Velocity, CompVel, FollorError, Acceleration,\n"
           "                   TrackError, Track\n"
           "  --unit mm|count  positions in millimetres (default) or counts\n"
           "  --csv OUT        every sample with its derived values as CSV, with a header row\n"
           "  --png OUT        the plot as a PNG image (1600 x 1000)\n"
           "  --svg OUT        the plot as an SVG drawing\n"
           "\n"
           "Without a header line in FILE the axis scales are taken as 1000 counts per mm.\n"
           "Exit status: 0 done, 1 a file could not be read or written, 2 wrong command line.\n";
}

} // namespace vekplot
