/*
 * Parses and formats the plain text of commands and replies: trimming blanks, ASCII lowercasing,
 * numbers, integers, status words, indexes, assignments and words. Parsers other than TakeUnsigned
 * and TakeWord need their whole text to be consumed. All but TakeWord write their output only on
 * success.
 */
#include "sim/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace sim {
namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whole values up to this size print as integers; beyond it a double no
// longer holds every integer exactly.
constexpr double kLargestPlainInteger = 1e15;

} // namespace

void AppendNumber(std::string& out, double value)
{
    char buffer[64];
    std::to_chars_result result;
    if (value == 0.0) {
        out.push_back('0'); // also for -0
        return;
    }
    // Whole values print without a fraction, 2.0 as 2; others take to_chars' shortest form that
    // reads back exactly, 2.5 as 2.5.
    if (std::fabs(value) < kLargestPlainInteger && std::trunc(value) == value) {
        result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value));
    } else {
        result = std::to_chars(buffer, buffer + sizeof buffer, value);
    }
    out.append(buffer, result.ptr);
}

std::string FormatNumber(double value)
{
    std::string text;
    AppendNumber(text, value);
    return text;
}

bool ParseNumber(std::string_view text, double& value)
{
    text = Trim(text);
    // One leading + is allowed because from_chars rejects it: +5 reads 5, while +-5 and ++5 fail.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
            return false;
        }
    }
    if (text.empty()) {
        return false;
    }
    double parsed = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::general);
    // Trailing text (5x), overflow, inf and nan all fail.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

bool ParseInteger(std::string_view text, std::int64_t& value)
{
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // +5 is allowed and +-5 fails; ++5 fails later in from_chars.
        if (!text.empty() && text.front() == '-') {
            return false;
        }
    }
    if (text.empty()) {
        return false;
    }
    std::int64_t parsed = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return false;
    }
    value = parsed;
    return true;
}

bool ParseWord(std::string_view text, std::uint32_t& value)
{
    text = Trim(text);
    // 0x1F reads 31; 0x alone falls to the decimal path and fails.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        std::uint32_t parsed = 0;
        auto result = std::from_chars(text.data() + 2, text.data() + text.size(), parsed, 16);
        if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
            return false;
        }
        value = parsed;
        return true;
    }
    std::int64_t parsed = 0;
    // Negatives down to the int32 minimum wrap into the word: -1 becomes 4294967295.
    if (!ParseInteger(text, parsed) || parsed < std::numeric_limits<std::int32_t>::min() ||
        parsed > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    value = static_cast<std::uint32_t>(parsed);
    return true;
}

// Reads leading digits up to the first non-digit and fails as soon as the value passes max: with
// max 32, 12ab gives 12 with used 2, and 33 fails at its second digit.
bool TakeUnsigned(std::string_view text, std::uint32_t max, std::uint32_t& value, std::size_t& used)
{
    std::uint64_t parsed = 0;
    std::size_t count = 0;
    while (count < text.size() && text[count] >= '0' && text[count] <= '9') {
        parsed = parsed * 10 + static_cast<std::uint64_t>(text[count] - '0');
        if (parsed > max) {
            return false;
        }
        ++count;
    }
    if (count == 0) {
        return false;
    }
    value = static_cast<std::uint32_t>(parsed);
    used = count;
    return true;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

void ToLowerInto(std::string_view text, std::string& out)
{
    // out is resized to the text, so any earlier content is replaced.
    out.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out[i] = LowerAscii(text[i]);
    }
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix)
{
    if (text.size() < suffix.size()) {
        return false;
    }
    text.remove_prefix(text.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        if (LowerAscii(text[i]) != LowerAscii(suffix[i])) {
            return false;
        }
    }
    return true;
}

bool IsPrintableLine(std::string_view text)
{
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        // Control bytes other than tab fail, and so does DEL; bytes from 0x80 up pass.
        if ((byte < 0x20 && c != '\t') || byte == 0x7F) {
            return false;
        }
    }
    return true;
}

bool ParseIndex(std::string_view text, int min, int max, int& value)
{
    std::uint32_t parsed = 0;
    std::size_t used = 0;
    // Digits only, with no blanks or sign, within min..max: with min 1, 0 fails.
    if (!TakeUnsigned(text, static_cast<std::uint32_t>(max), parsed, used) || used != text.size() ||
        static_cast<int>(parsed) < min) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

bool ParseIndexed(std::string_view lower, std::string_view keyword, int min, int max, int& value)
{
    // The keyword must be lower case to match the lowered text, so m12 with m gives 12.
    return StartsWith(lower, keyword) && ParseIndex(lower.substr(keyword.size()), min, max, value);
}

bool ParseAssignment(std::string_view rest, double& value)
{
    rest = Trim(rest);
    // Blanks may surround the = and the number, so = 3.5 reads 3.5.
    return !rest.empty() && rest.front() == '=' && ParseNumber(rest.substr(1), value);
}

// Only spaces and tabs separate words. text keeps what follows the word, separator included, and
// false means only blanks were left.
bool TakeWord(std::string_view& text, std::string_view& word)
{
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) {
        ++pos;
    }
    std::size_t end = pos;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t') {
        ++end;
    }
    word = text.substr(pos, end - pos);
    text.remove_prefix(end);
    return !word.empty();
}

double Rounded(double value, double steps)
{
    if (std::fabs(value) * steps > 1e18) {
        return value; // far beyond any fraction worth showing
    }
    // With steps 1e4, 1.23456 gives 1.2346 and -0.00004 gives 0.
    return std::round(value * steps) / steps + 0.0; // + 0.0 turns -0 into 0
}

} // namespace sim
