#pragma once

#include <string>
#include <utility>

// The forms of a range string of the parameter database.
enum class RangeKind
{
    Enumeration, // "E" then the values separated by ";", each led by its number
    Values,      // "V[low,high]"
    None,        // anything else
};

RangeKind RangeKindOf(const std::string& range);

// The bound pair of a range as the list shows it ("[0,100]", "/", ...): the
// first two pieces between "[", "," and "]" read as decimal numbers (with a
// decimal point, whatever the locale); a missing piece, or one that is not a
// finite number, reads 0, so a text without numbers gives 0, 0 (no range).
std::pair<double, double> ParseRange(const std::string& range);
