#pragma once

#include "galvo/CaliTable.h"

#include <string_view>
#include <vector>

// What the reader passed over, so that the window can say why a table of
// the file is not there or not complete.
enum class CaliNoteKind
{
    NoTable,          // the text holds no "T:D2"
    ShortHeader,      // fewer than seven values after "T:D2"
    NumberOutOfRange, // table number outside 1..8
    TooFewColumns,    // fewer than two columns (the step would divide by zero)
    TooFewRows,       // no row
    TooManyPoints,    // columns x rows beyond 65 x 65
    ExtraTable,       // a ninth table (only the first eight are kept)
    ShortTable,       // fewer value lines than the header announces
    LongLine,         // more values than the table has points
};

struct CaliNote
{
    CaliNoteKind kind;
    int line;  // 1-based line of the text (a short table: its header's)
    int table; // the table number the header gave (0 when unknown)
};

struct CaliParseResult
{
    int tablesRead = 0;
    std::vector<CaliNote> notes; // the first kMaxNotes of them
    int notesDropped = 0;

    static constexpr int kMaxNotes = 20;
};

// Reads the "T:D2" correction tables of a configuration's text into the
// slots, first table first; the slots must be cleared before. The layout:
//
//   ...T:D2,<number>,<columns C>,<rows R>,<X0>,<Y0>,<range>,<seventh>
//   [X]                      (marker lines are passed over)
//   C lines of x values      (comma separated)
//   [Y]
//   R lines of y values
//
// Values are whole numbers read as C reads them ("12.7" is 12); the first
// value of a line is the whole field before its first comma, whatever its
// width. A line holding "T:D2" always starts a new table, so a table shorter
// than its header says never takes in the next one. Headers that cannot
// describe a grid (see CaliNoteKind) and tables beyond the eighth are passed
// over with their lines; none of them touches a table read before.
CaliParseResult ParseCaliTables(std::string_view text, CaliTables& tables);
