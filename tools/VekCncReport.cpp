/*
 * Builds vekcnc's text report on a CNC file and parses its command line. Report reads the file
 * once and picks the marker-segment reading or the standard G-code reading from the options. It
 * formats the counts, extents and path lengths line by line, then appends the time measured from
 * before the read. ParseOptions fills the Options that Report takes.
 */
#include "tools/VekCncReport.h"

#include "cnc/CncText.h"
#include "cnc/DrawPlan.h"
#include "cnc/PathGeometry.h"
#include "cnc/StandardGcode.h"

#include <chrono>
#include <cstdio>

namespace vekcnc {
namespace {

// Caps how many unread lines the standard report lists one by one; any beyond it are summed up in
// one "... and N more" line.
constexpr std::size_t kListedUnread = 20;

// Every value is passed as a double, and the format uses only as many as it names; snprintf
// ignores the unused trailing ones. Output longer than 255 characters is cut off by the buffer.
std::string Format(const char* format, double a, double b = 0, double c = 0, double d = 0)
{
    char text[256];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    return text;
}

std::string Count(const char* name, std::size_t value)
{
    return std::string(name) + ": " + std::to_string(value) + "\n";
}

std::string ExtentsText(const Extents& extents)
{
    // An empty extents has no numbers to show, so one fixed line replaces the ranges.
    if (extents.empty) {
        return "extents: none\n";
    }
    // The four bounds print with four decimals, followed on the same line by Width() and Height()
    // in parentheses.
    return Format("extents: X %.4f .. %.4f, Y %.4f .. %.4f", extents.minX, extents.maxX, extents.minY,
                  extents.maxY) +
           Format(" (%.4f x %.4f)\n", extents.Width(), extents.Height());
}

std::string SegmentReport(const CncText& text)
{
    // The window's first drawing: movement and machining paths.
    std::size_t segments = 0;
    // Each step of the drawing plan for these flags is split separately, and the segment counts of
    // all steps are added.
    for (const DrawStep& step : PlanDrawing({true, true, false})) {
        segments += SplitSegments(text, step.variant).size();
    }
    PathGeometry geometry;
    BuildPathGeometry(text, {true, true, false}, geometry);
    const PathMeasures measures = MeasurePaths(geometry);
    std::string out = "reading: segments between M1D/M1S and M2D/M2S markers\n";
    out += Count("lines", text.LineCount());
    out += Count("segments", segments);
    out += Count("straight moves", measures.straightEdges);
    // Full circles count among the arcs as well as on their own line, so arcs = arc edges +
    // circles.
    out += Count("arcs", measures.arcEdges + geometry.CircleCount());
    out += Count("full circles", geometry.CircleCount());
    out += ExtentsText(measures.extents);
    out += Format("feed path length: %.4f\n", measures.machiningLength);
    out += Format("travel path length: %.4f\n", measures.travelLength);
    // This reading reports no unread lines, so the figure is a fixed text.
    out += "lines not understood: 0 (lines outside segments are not drawn)\n";
    return out;
}

std::string StandardReport(const CncText& text)
{
    const StandardReading reading = ReadStandardGcode(text);
    std::string out = "reading: standard G-code, in mm\n";
    out += Count("lines", reading.lines);
    out += Count("segments", reading.geometry.PolylineCount());
    out += Count("straight moves", reading.straightMoves);
    out += Count("arcs", reading.arcs);
    out += Count("full circles", reading.fullCircles);
    out += ExtentsText(reading.extents);
    out += Format("feed path length: %.4f mm\n", reading.feedLength);
    out += Format("travel path length: %.4f mm\n", reading.travelLength);
    out += Count("lines not understood", reading.unreadCount);
    for (std::size_t k = 0; k < reading.unread.size() && k < kListedUnread; ++k) {
        // Unread line numbers are stored from zero and printed from one.
        out += "  line " + std::to_string(reading.unread[k].line + 1) + ": " + reading.unread[k].text + "\n";
    }
    // The tail line uses unreadCount and not the list's size. For example, with 25 unread lines,
    // 20 are listed and "... and 5 more" follows.
    if (reading.unreadCount > kListedUnread) {
        out += "  ... and " + std::to_string(reading.unreadCount - kListedUnread) + " more\n";
    }
    return out;
}

} // namespace

bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error)
{
    options = Options{};
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        // Help ends parsing at once, so later arguments are not checked; "-h --bogus" succeeds.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return true;
        }
        if (arg == "--standard") {
            options.standard = true;
        } else if (arg == "--png") {
            // An empty following argument is refused, as is a missing one. When the name is taken,
            // k moves past it.
            if (k + 1 >= args.size() || args[k + 1].empty()) {
                error = "--png needs the name of the picture to write";
                return false;
            }
            options.png = args[++k];
        } else if (arg.starts_with("-") && arg != "-") {
            error = "unknown option " + arg;
            return false;
        } else if (options.file.empty()) {
            options.file = arg;
        } else {
            error = "one file at a time: " + arg;
            return false;
        }
    }
    // Help is the only way to succeed without a file.
    if (options.file.empty()) {
        error = "no CNC file given";
        return false;
    }
    return true;
}

const char* UsageText()
{
    return "usage: vekcnc FILE [--standard] [--png OUT]\n"
           "Reads a CNC file and prints its lines, segments, straight moves, arcs, full circles,\n"
           "extents, feed and travel path lengths and the lines not understood.\n"
           "  --standard  read standard G-code (G0..G3, I/J/K or R, G17..G19, G90/G91, G20/G21)\n"
           "              instead of the segments between M1D/M1S and M2D/M2S markers\n"
           "  --png OUT   also draw the paths into the picture OUT\n"
           "Exit status: 0 read, 1 file not readable, 2 wrong command line.\n";
}

bool Report(const Options& options, std::string& report, std::string& error)
{
    const auto start = std::chrono::steady_clock::now();
    CncText text;
    // TooLarge gets its own message, and every other failed result is reported as unreadable.
    switch (CncText::ReadFile(options.file, text)) {
    case CncText::ReadResult::Read:
        break;
    case CncText::ReadResult::TooLarge:
        error = options.file + ": larger than 1 GB";
        return false;
    default:
        error = options.file + ": cannot be read";
        return false;
    }
    report = options.standard ? StandardReport(text) : SegmentReport(text);
    // The time covers reading the file and building the report, not the caller's printing.
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    report += Format("time: %.3f s\n", taken.count());
    return true;
}

} // namespace vekcnc
