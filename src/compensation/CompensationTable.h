#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The compensation table the controller takes for one motor: a header line
// "#<motor>T<N>,<spacing in counts>" and N position values in counts, every
// line ending in "\r\n". Value k is where the motor really stands when its
// nominal position is k times the spacing.

// How many values a table may hold, by where its values came from. The point
// list holds one pair more than the largest table so that a full table can be
// edited in place.
inline constexpr int kListTableCapacity = 3332;
inline constexpr int kRtlTableCapacity = 4999;
inline constexpr int kPointListCapacity = 5000;

// A measured value in counts: rounded half away from zero, or nothing when it
// does not fit the controller's 32-bit counts (or is not a number at all).
std::optional<std::int32_t> NearestCount(double counts);

// Whether a spacing or value fits the controller's 32-bit counts.
bool FitsCounts(std::int64_t counts);

// The most values a table text may carry when read back: a ".pos" file of
// full line capacity gives half as many.
inline constexpr int kTableTextCapacity = 50000;

// The header line with its "\r\n".
std::string TableHeaderLine(int motor, int pointCount, std::int64_t spacingCounts);

// One point of the manual list: the theoretical and the measured position, mm.
struct MeasuredPoint
{
    double theoretical = 0.0;
    double actual = 0.0;
};

enum class TableBuildProblem
{
    None,
    NoPoints,        // N below 1
    TooManyPoints,   // N beyond the capacity or the list
    ValueOutOfRange, // a value does not fit 32-bit counts
};

struct BuiltTable
{
    std::string text; // empty unless problem == None
    TableBuildProblem problem = TableBuildProblem::None;
};

// The table of the first N actual values of the point list; sign is +1 with
// zero near the negative limit, -1 near the positive one.
BuiltTable BuildTableFromList(int motor, int pointCount, int step, int ratio, int sign,
                              const std::vector<MeasuredPoint>& points);

enum class TableValidity
{
    Empty = -1,  // nothing to check
    Legal = 0,   // worst deviation below 5 % of a step
    Poor = 1,    // 5 % to 10 %: still downloaded
    Illegal = -2 // 10 % or more, or no step to measure against
};

struct ValidityResult
{
    TableValidity validity = TableValidity::Empty;
    double worstDeviation = 0.0; // in steps
};

// Compares each value after the header with its nominal g * step * ratio
// (magnitudes only, so that either zero side passes). A table with fewer lines
// than N reads the missing values as 0, as a short table on the controller
// would be.
ValidityResult CheckTableValidity(const std::string& tableText, int pointCount, int step, int ratio);

// Values of a table text that parses as one: header numbers and the values.
struct ParsedTable
{
    int motor = 0;
    int pointCount = 0;
    std::int64_t spacing = 0;
    std::vector<std::int32_t> values;
};
std::optional<ParsedTable> ParseTableText(const std::string& tableText);
