#pragma once

#include "galvo/GalvoCorrectParas.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The correction parameters of several tables in a text file, so that a
// machine's set-up can be kept and compared: a comment line, then one
// "SGCP n BSX.. ... RVY.." line per table, as the controller takes them.
//
// The reader takes the whole file or nothing: a line that is not such a
// command, a table given twice, an unknown or repeated key, a value that is
// not a number or lies outside its key's range refuses the file.

enum class CorrectionFileError
{
    None,
    TooLarge,      // over kMaxCorrectionFileBytes
    NoTables,      // no SGCP line at all
    NotCommand,    // a line that is neither a comment nor "SGCP n ..."
    BadTable,      // table number missing or outside 1..8
    RepeatedTable, // the same table twice
    BadItem,       // not KEY<number>, an unknown key or a key twice
    OutOfRange,    // a value outside its key's range
};

inline constexpr std::size_t kMaxCorrectionFileBytes = 64 * 1024;

struct CorrectionFileResult
{
    CorrectionFileError error = CorrectionFileError::None;
    int line = 0; // 1-based line of the error, 0 for the whole file
    std::vector<GalvoCorrectParas> tables;
};

CorrectionFileResult ReadCorrectionFile(std::string_view text);
std::string WriteCorrectionFile(const std::vector<GalvoCorrectParas>& tables);
