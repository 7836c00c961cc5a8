/*
 * Reads line prefixes and the numbers after letters, stripping blanks and a sign by hand before
 * the digits are parsed.
 */
#include "cnc/LineWords.h"

#include <charconv>
#include <limits>

namespace {

std::string_view SkipBlanks(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) {
        ++at;
    }
    return text.substr(at);
}

// A leading "+" is not read by from_chars; "-" is.
std::string_view SkipPlus(std::string_view text, bool& negative)
{
    negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        // The sign is removed and reported, so "+5" and "-5" both leave "5" for the parser.
        negative = text[0] == '-';
        return text.substr(1);
    }
    return text;
}

} // namespace

bool BeginsWith(std::string_view line, std::string_view word)
{
    // Called for every line and word: a plain loop beats a library compare
    // for three characters.
    if (line.size() < word.size()) {
        return false;
    }
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (line[k] != word[k]) {
            return false;
        }
    }
    return true;
}

bool BeginsWithAny(std::string_view line, std::initializer_list<std::string_view> words)
{
    for (std::string_view word : words) {
        if (BeginsWith(line, word)) {
            return true;
        }
    }
    return false;
}

std::optional<double> NumberAfter(std::string_view line, char letter)
{
    // The first occurrence counts, even inside another word.
    const std::size_t at = line.find(letter);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    bool negative = false;
    std::string_view rest = SkipPlus(SkipBlanks(line.substr(at + 1)), negative);
    double value = 0;
    // For "G01 X-12.5 Y3" and 'X' the rest is "-12.5 Y3"; the sign is taken off and from_chars
    // stops at the blank after 12.5, giving -12.5.
    const auto [end, error] =
        std::from_chars(rest.data(), rest.data() + rest.size(), value, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        // Beyond a double either way: the largest value or 0, as the C library
        // rounds it. The exponent's sign tells which.
        const std::string_view number(rest.data(), static_cast<std::size_t>(end - rest.data()));
        const std::size_t exponent = number.find_first_of("eE");
        // "1e400" gives the largest double and "1e-400" gives 0, before the sign is applied.
        const bool tiny =
            exponent != std::string_view::npos && exponent + 1 < number.size() && number[exponent + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::max();
    } else if (error != std::errc()) {
        // No digits after the letter, as with "X" at the line's end or in "XY", give 0.
        return 0.0;
    }
    return negative ? -value : value;
}

double NumberAfterOr(std::string_view line, char letter, double absent)
{
    return NumberAfter(line, letter).value_or(absent);
}

int MNumber(std::string_view line)
{
    const std::size_t at = line.find('M');
    // "M" as the last character gives -1, while "M " gives 0.
    if (at == std::string_view::npos || at + 1 == line.size()) {
        return -1;
    }
    bool negative = false;
    std::string_view rest = SkipPlus(SkipBlanks(line.substr(at + 1)), negative);
    long long value = 0;
    std::size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') {
        // Each step is capped at the int maximum, so "M99999999999" gives 2147483647 instead of
        // overflowing; "M-5" gives -5 and "M X" gives 0.
        value = std::min<long long>(value * 10 + (rest[digits] - '0'), std::numeric_limits<int>::max());
        ++digits;
    }
    return static_cast<int>(negative ? -value : value);
}
