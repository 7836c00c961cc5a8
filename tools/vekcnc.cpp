// vekcnc: what a CNC file draws, without a display.
#include "tools/VekCncReport.h"

#ifdef VEKCNC_PICTURES
#include "tools/VekCncPicture.h"

#include <QGuiApplication>
#endif

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Skips the program name, so only the options reach the parser.
    const std::vector<std::string> args(argv + 1, argv + argc);
    vekcnc::Options options;
    std::string error;
    if (!vekcnc::ParseOptions(args, options, error)) {
        std::fprintf(stderr, "vekcnc: %s\n%s", error.c_str(), vekcnc::UsageText());
        // Exit 2 is for usage errors only; a report or picture that cannot be produced exits with
        // 1.
        return 2;
    }
    if (options.help) {
        std::fputs(vekcnc::UsageText(), stdout);
        return 0;
    }
    std::string report;
    if (!vekcnc::Report(options, report, error)) {
        std::fprintf(stderr, "vekcnc: %s\n", error.c_str());
        return 1;
    }
    std::fputs(report.c_str(), stdout);
    // The picture is attempted only after the whole report is on stdout, so a failed picture still
    // leaves the report printed.
    if (!options.png.empty()) {
#ifdef VEKCNC_PICTURES
        // Painting text-free paths needs no display: the offscreen platform serves.
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // The application sees only the program name, never vekcnc's own options; argc0 outlives
        // it within this block.
        int argc0 = 1;
        QGuiApplication application(argc0, argv);
        if (!vekcnc::WritePicture(options.file, options.standard, options.png, error)) {
            std::fprintf(stderr, "vekcnc: %s\n", error.c_str());
            return 1;
        }
        std::printf("picture: %s\n", options.png.c_str());
#else
        // Without VEKCNC_PICTURES, asking for a PNG exits 1 after the report has already been
        // printed.
        std::fprintf(stderr, "vekcnc: this build draws no pictures (it was built without Qt)\n");
        return 1;
#endif
    }
    return 0;
}
