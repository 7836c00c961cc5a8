// What vekcnc prints about a CNC file: its command line and its report.
#ifndef TOOLS_VEKCNCREPORT_H
#define TOOLS_VEKCNCREPORT_H

#include <string>
#include <vector>

namespace vekcnc {

struct Options
{
    std::string file;
    bool standard = false; // standard G-code instead of the marker-segment reading
    std::string png;       // empty: no picture
    bool help = false;
};

// Fills `options` from argv[1..]; false with the reason in `error`.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

const char* UsageText();

// Reads the file and returns the report; false with the reason in `error`
// when the file cannot be read. The report ends with the time taken.
bool Report(const Options& options, std::string& report, std::string& error);

} // namespace vekcnc

#endif
