#pragma once

#include "programs/editor/SyntaxTable.h"

#include <string>
#include <string_view>

// The syntax file "VekSyntax.txt": words each ended by a comma; spaces,
// carriage returns and line feeds in front of a word are skipped; "PROG"
// and "PLC" start the sections, every other word joins the current
// section's set (words before the first section word are dropped).
inline constexpr size_t kMaxSyntaxWordLength = 15;

struct SyntaxParseResult
{
    size_t wordsAdded = 0;   // new words in either set
    size_t wordsTooLong = 0; // over kMaxSyntaxWordLength: ignored
};

// Adds the words of the text to the table (a later "PROG" continues the same set).
SyntaxParseResult ParseSyntaxText(std::string_view text, SyntaxTable& table);

// Reads the whole file into the table. false when it cannot be read; the
// table then stays as it was.
bool ReadSyntaxFile(const std::string& path, SyntaxTable& table, SyntaxParseResult* result = nullptr);
