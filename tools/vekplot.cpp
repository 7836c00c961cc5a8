// vekplot: reads gathered motion data or an exported PlotData.txt, prints
// what the plot window would derive from it and exports it as CSV, PNG or
// SVG, without a display.
#include "tools/VekPlotOptions.h"
#include "tools/VekPlotRun.h"

#include <cstdlib>
#include <iostream>
#include <memory>

#ifdef VEKPLOT_WITH_PNG
#include "plot/render/PlotImage.h"

#include <QGuiApplication>
#endif

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    vekplot::Options options;
    std::string error;
    if (!vekplot::ParseOptions(args, options, error)) {
        std::cerr << "vekplot: " << error << "\n\n" << vekplot::UsageText();
        return vekplot::kExitUsage;
    }
    if (options.help) {
        std::cout << vekplot::UsageText();
        return vekplot::kExitDone;
    }
    vekplot::PngWriter pngWriter;
#ifdef VEKPLOT_WITH_PNG
    // Painting text needs the toolkit's application object; no display is used.
    std::unique_ptr<QGuiApplication> application;
    if (!options.png.empty()) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        application = std::make_unique<QGuiApplication>(argc, argv);
        pngWriter = [](const cad::CDrawing& drawing, const cad::CViewTransform& view,
                       const PlotAnnotations& annotations, const std::string& path, std::string& reason) {
            QString qtReason;
            if (SavePlotPng(drawing, view, annotations, QString::fromStdString(path), &qtReason))
                return true;
            reason = qtReason.toStdString();
            return false;
        };
    }
#endif
    return vekplot::Run(options, std::cout, std::cerr, pngWriter);
}
