/*
 * Runs vekplot on one file. It reads the gathered text and prints the sample count, the axis
 * scales and the estimated delays to out. Then it writes whichever CSV, SVG and PNG outputs the
 * options ask for. Output failures go to err and set the status to kExitFile, but one failing
 * output does not stop the others from being tried. PNG writing comes in as a callback, so a run
 * without a PNG writer still does everything else.
 */
#include "tools/VekPlotRun.h"

#include "plot/base/DelayEstimation.h"
#include "plot/base/GatherTextReader.h"
#include "plot/base/PlotCurves.h"
#include "plot/base/PlotDataFile.h"
#include "plot/base/SampleCsv.h"
#include "plot/draw/PlotDrawing.h"
#include "plot/draw/PlotSvg.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vekplot {
namespace {

// Without a header, as when the controller's axis definition has no "->".
constexpr AxisScales kDefaultScales{1000, 1000};

std::string Labelled(std::string_view name, QuantityKind kind, PlotUnit unit)
{
    // For example, a name "X" whose unit name is "mm" gives "X [mm]".
    return std::string(name) + " [" + std::string(UnitName(kind, unit)) + "]";
}

PlotAnnotations Annotations(const PlotCurves& curves, PlotUnit unit)
{
    PlotAnnotations annotations;
    annotations.horizontalLabel =
        Labelled(HorizontalName(curves.curve1.horizontal), HorizontalKind(curves.curve1.horizontal), unit);
    annotations.curve1Label =
        Labelled(VerticalName(curves.curve1.vertical), VerticalKind(curves.curve1.vertical), unit);
    if (curves.hasCurve2)
        annotations.curve2Label =
            Labelled(VerticalName(curves.curve2.vertical), VerticalKind(curves.curve2.vertical), unit);
    // Only a plot over time scales its horizontal values, by the curves' time factor; other
    // horizontal quantities keep a factor of 1.
    annotations.horizontalFactor = curves.overTime ? curves.timeFactor : 1;
    return annotations;
}

bool WriteText(const std::string& path, const std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // The file is closed even when the write fell short, and a failing close also counts as a
    // failure.
    return std::fclose(file) == 0 && written;
}

void PrintReading(std::ostream& out, const GatherReadResult& result)
{
    out << "samples: " << result.samples.Size() << '\n';
    if (result.end == GatherReadEnd::OtherLine)
        out << "reading stopped at line " << result.endLine << ": neither a header nor a sample line\n";
    else if (result.end == GatherReadEnd::SampleLimit)
        out << "reading stopped at the limit of " << kMaxPlotSamples << " samples\n";
}

int WriteImages(const Options& options, const GatherSamples& samples, const CQuantityReader& reader,
                PlotUnit unit, std::ostream& err, const PngWriter& pngWriter)
{
    const PlotCurves curves = BuildPlotCurves(samples, options.preset.selection, reader,
                                              static_cast<double>(kImageWidth) / kImageHeight);
    cad::CDrawing drawing;
    DrawPlotCurves(drawing, AddPlotLayers(drawing), curves);
    cad::CViewTransform view(kImageWidth, kImageHeight);
    // An empty zoom rectangle leaves the view at its initial transform instead of fitting it.
    if (const cad::WorldRect rect = PlotZoomRect(drawing); !rect.IsEmpty())
        view.FitRect(rect, 0.0, true);
    const PlotAnnotations annotations = Annotations(curves, unit);
    int status = kExitDone;
    if (!options.svg.empty() && !WriteText(options.svg, PlotToSvg(drawing, view, annotations))) {
        err << "vekplot: cannot write " << options.svg << ": " << std::strerror(errno) << '\n';
        // The SVG and the PNG are tried independently, so a failure of one still lets the other be
        // written.
        status = kExitFile;
    }
    if (!options.png.empty()) {
        // The default message covers a missing PNG writer; a writer that fails may replace it with
        // its own reason.
        std::string error = "this vekplot was built without Qt and writes no PNG";
        if (!pngWriter || !pngWriter(drawing, view, annotations, options.png, error)) {
            err << "vekplot: cannot write " << options.png << ": " << error << '\n';
            status = kExitFile;
        }
    }
    return status;
}

} // namespace

int Run(const Options& options, std::ostream& out, std::ostream& err, const PngWriter& pngWriter)
{
    std::string text;
    const ImportResult imported = ReadPlotDataFile(options.file, text);
    // Only a file that cannot be opened ends the run; a cut file is reported, and its beginning is
    // still read.
    if (imported == ImportResult::CannotOpen) {
        err << "vekplot: cannot read " << options.file << ": " << std::strerror(errno) << '\n';
        return kExitFile;
    }
    if (imported == ImportResult::Cut)
        err << "vekplot: " << options.file << " is longer than " << kGatherTextLimit
            << " bytes; only its beginning was read\n";
    const GatherReadResult result = ReadGatherText(text);
    const GatherSamples& samples = result.samples;
    PrintReading(out, result);

    const AxisScales scales =
        samples.HasHeaderScales() ? AxisScales{samples.headerScaleA, samples.headerScaleB} : kDefaultScales;
    out << "axis scales: A=" << scales.a << " B=" << scales.b << " counts/mm"
        << (samples.HasHeaderScales() ? "" : " (no header line: taken as 1000)") << '\n';
    const PhaseDelays delays = EstimatePhaseDelays(samples);
    out << "delays: axis 1 " << delays.axis1 << " ms, axis 2 " << delays.axis2 << " ms\n";

    const PlotUnit unit = UsableUnit(options.unit, scales);
    const CQuantityReader reader(samples, unit, scales);
    int status = kExitDone;
    // A CSV failure does not stop the images; the status just records it.
    if (!options.csv.empty() &&
        WriteSampleCsv(options.csv, reader, samples.Size(), unit) != CsvResult::Written) {
        err << "vekplot: cannot write " << options.csv << ": " << std::strerror(errno) << '\n';
        status = kExitFile;
    }
    if (!options.png.empty() || !options.svg.empty()) {
        const int images = WriteImages(options, samples, reader, unit, err, pngWriter);
        // Only a failed image run overrides the status, so an earlier CSV failure survives a
        // successful image run.
        if (images != kExitDone)
            status = images;
    }
    return status;
}

} // namespace vekplot
