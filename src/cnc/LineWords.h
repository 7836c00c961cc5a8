#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

// How the path drawing reads the words of a CNC line. Letters are matched
// exactly, in the case given: "g01" is not "G01".

// The line's first characters equal the word.
bool BeginsWith(std::string_view line, std::string_view word);
bool BeginsWithAny(std::string_view line, std::initializer_list<std::string_view> words);

// The decimal number right after the first occurrence of the letter (blanks
// and a sign allowed before its digits); 0 when no number follows it; no
// value when the line does not hold the letter.
std::optional<double> NumberAfter(std::string_view line, char letter);
// The same, with `absent` for a line without the letter.
double NumberAfterOr(std::string_view line, char letter, double absent);

// The whole number after the first "M" (blanks and a sign allowed, read
// as far as digits go, 0 without digits); -1 when the line has no "M" or
// it is the line's last character.
int MNumber(std::string_view line);
