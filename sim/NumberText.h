// Number and text helpers of the command interpreter: the controller prints
// whole values without a fraction and reads numbers only when the whole text
// is a number.
#ifndef SIM_NUMBERTEXT_H
#define SIM_NUMBERTEXT_H

#include <cstdint>
#include <string>
#include <string_view>

namespace sim {

// Appends the value as the controller prints it: whole values as integers
// ("7", "-3"), other values in the shortest form that reads back exactly ("0.5").
void AppendNumber(std::string& out, double value);
std::string FormatNumber(double value);

// The whole text (blanks around it allowed) as a finite decimal number.
bool ParseNumber(std::string_view text, double& value);
// The whole text (blanks around it allowed) as an integer with optional sign.
bool ParseInteger(std::string_view text, std::int64_t& value);
// A 32-bit word: decimal (a negative value gives its two's complement) or 0x hexadecimal.
bool ParseWord(std::string_view text, std::uint32_t& value);
// Leading digits of `text` as a number from 0 to `max`; `used` receives how
// many characters they took. False when there is no digit or the value is too big.
bool TakeUnsigned(std::string_view text, std::uint32_t max, std::uint32_t& value, std::size_t& used);

std::string_view Trim(std::string_view text);
void ToLowerInto(std::string_view text, std::string& out);
// Inline with a first-byte check: every command runs many of these.
inline bool StartsWith(std::string_view text, std::string_view prefix)
{
    if (prefix.empty()) {
        return true;
    }
    return !text.empty() && text.front() == prefix.front() && text.substr(0, prefix.size()) == prefix;
}
bool EndsWithNoCase(std::string_view text, std::string_view suffix);
// True when the text holds no control characters other than tabs (bytes
// above 0x7F are allowed: program comments may carry other scripts).
bool IsPrintableLine(std::string_view text);

// The whole text as a number from min to max.
bool ParseIndex(std::string_view text, int min, int max, int& value);
// "keyword<index>" with nothing after the index.
bool ParseIndexed(std::string_view lower, std::string_view keyword, int min, int max, int& value);
// The value after "=" (blanks allowed around it).
bool ParseAssignment(std::string_view rest, double& value);
// Takes the next word (between blanks and tabs) off the front of `text`; false when none is left.
// Recognisers use it, as they run for every command and must not allocate.
bool TakeWord(std::string_view& text, std::string_view& word);
// The value to 1/steps; replies carry positions to 1/10000 count and
// velocities to 1/1000 count/s.
double Rounded(double value, double steps);

} // namespace sim

#endif
