#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

struct SyntaxTable;

// Character classes of the keyword colouring.
inline constexpr int kClassGimp = 2;    // upper-case G, I, M, P
inline constexpr int kClassLetter = 1;  // any other ASCII letter
inline constexpr int kClassNumber = 16; // digit, "-", "."
inline constexpr int kClassOther = 256; // anything else, and the end of the line

// Only this much of a line is looked at to decide whether it is drawn.
inline constexpr size_t kTokenizerScanLimit = 4096;

int CharClass(char c);

// A run of a line: [start, start + length). A number run (class exactly
// kClassNumber) takes the number colour; every other run is a word that
// takes the keyword colour when the syntax table lists it.
struct LineRun
{
    size_t start = 0;
    size_t length = 0;
    bool number = false;

    bool operator==(const LineRun&) const = default;
};

// Splits a line (without its line end) into runs. No runs: the line holds
// no ASCII letter, digit or brace and is not coloured. A first word of the
// line that is G, I, M or P followed only by digits, "-" or "." stays one
// word (G01, I100); later ones split (G, 02).
std::vector<LineRun> TokenizeLine(std::string_view line);
// The same into a vector of the caller's (cleared first), so a lexer going
// over many lines reuses one allocation.
void TokenizeLine(std::string_view line, std::vector<LineRun>& runs);

enum class RunStyle
{
    Default,
    Keyword,
    Number,
};

// The style of a run of the line: numbers always; words by the set of the
// document's kind while the table is usable.
RunStyle StyleOfRun(std::string_view line, const LineRun& run, const SyntaxTable& table, int documentKind);
