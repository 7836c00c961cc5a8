// vekcnc: what a CNC file draws, without a display.
#include "tools/VekCncReport.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    vekcnc::Options options;
    std::string error;
    if (!vekcnc::ParseOptions(args, options, error)) {
        std::fprintf(stderr, "vekcnc: %s\n%s", error.c_str(), vekcnc::UsageText());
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
    if (!options.png.empty()) {
        std::fprintf(stderr, "vekcnc: this build draws no pictures\n");
        return 1;
    }
    return 0;
}
