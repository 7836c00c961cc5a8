#pragma once

#include "compensation/CompensationTable.h"

#include <cstddef>
#include <string>
#include <vector>

// What the three interferometer file readers share: the lines of a file, the
// settings a reading depends on, and what a reading gives.

// The ".pos" reader keeps more lines than the others: its files list every
// reading of every run.
inline constexpr std::size_t kPosLineCapacity = 100000;
inline constexpr std::size_t kRtlLineCapacity = 10000;
inline constexpr std::size_t kLinLineCapacity = 10000;

enum class ReadProblem
{
    None,
    CannotOpen,      // the file could not be read at all
    TooManyLines,    // more lines than the reader keeps: refused rather than cut
    NoPoints,        // no point count, or no data lines
    TooManyPoints,   // N beyond the table's capacity
    TooFewValues,    // the data block ends before the first run is complete
    ValueOutOfRange, // a value does not fit the controller's counts
};

struct ReadSettings
{
    int motor = 1;
    int sign = 1; // +1 zero near the negative limit, -1 near the positive one
    int ratio = 1000;
    bool bidirectional = true; // ".lin" only
};

// One measured position of a run: where the motor should have been and where
// the interferometer saw it, both in mm.
struct RunSample
{
    double nominal = 0.0;
    double measured = 0.0;
};

struct InterferometerReading
{
    ReadProblem problem = ReadProblem::None;
    int pointCount = 0;
    int step = 0;
    std::string table;                        // the generated table; empty unless problem == None
    std::vector<MeasuredPoint> points;        // ".rtl": the point list it fills
    std::vector<std::vector<RunSample>> runs; // every run the file holds, for the error plot
    std::size_t valuesFound = 0;              // TooFewValues: how many there were
    std::size_t valuesNeeded = 0;             // and how many the first run needs
};

// Lines of a file without their line ends ("\n", "\r\n"), each with "\n"
// appended as the readers expect. Refuses a file that cannot be opened or has
// more than maxLines lines.
ReadProblem ReadTextLines(const std::string& path, std::size_t maxLines, std::vector<std::string>& lines);

// The same for text already in memory.
ReadProblem SplitTextLines(const std::string& text, std::size_t maxLines, std::vector<std::string>& lines);
