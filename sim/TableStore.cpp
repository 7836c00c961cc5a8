/*
 * Validates downloaded compensation and T:D2 grid tables and keeps each as normalised text, keyed
 * by motor or table number. A Store call parses the header, checks that the body holds the
 * announced number of lines, and then replaces any earlier table with the same key. The Append
 * calls write the stored text back unchanged.
 */
#include "sim/TableStore.h"

#include "sim/LineCursor.h"
#include "sim/NumberText.h"
#include "sim/VariableDefaults.h"

#include <charconv>

namespace sim {
namespace {

// The leading whole number of `text` after blanks (sign allowed), as the grid
// reader takes its header values.
bool LeadingInteger(std::string_view text, long long& value)
{
    text = Trim(text);
    // from_chars does not take a leading '+', so it is removed here. Text after the digits is
    // ignored: "12abc" gives 12.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr != text.data();
}

} // namespace

bool CTableStore::ParseCompensationHeader(std::string_view line, CompensationHeader& header)
{
    line = Trim(line);
    // Four characters is the shortest possible header, such as "#1T" followed by one more
    // character.
    if (line.size() < 4 || line.front() != '#') {
        return false;
    }
    line.remove_prefix(1);
    std::uint32_t motor = 0;
    std::size_t used = 0;
    // The motor number must be at least 1 and be followed directly by T or t.
    if (!TakeUnsigned(line, kMaxMotors, motor, used) || motor < 1 || used >= line.size() ||
        (line[used] != 'T' && line[used] != 't')) {
        return false;
    }
    line.remove_prefix(used + 1);
    auto comma = line.find(',');
    if (comma == std::string_view::npos) {
        return false;
    }
    std::int64_t count = 0;
    std::int64_t spacing = 0;
    // "#3T3,10000" gives motor 3, 3 values and a spacing of 10000.
    if (!ParseInteger(line.substr(0, comma), count) || !ParseInteger(line.substr(comma + 1), spacing)) {
        return false;
    }
    if (count < 1 || count > kMaxCompensationPoints) {
        return false;
    }
    header = CompensationHeader{static_cast<int>(motor), static_cast<int>(count), spacing};
    return true;
}

bool CTableStore::IsGridHeader(std::string_view line)
{
    return line.find("T:D2") != std::string_view::npos;
}

bool CTableStore::ParseGridHeader(std::string_view line, GridHeader& header)
{
    auto start = line.find("T:D2");
    if (start == std::string_view::npos) {
        return false;
    }
    // Text between "T:D2" and the first comma is ignored. "T:D2,2,65,65" gives table 2, 65 columns
    // and 65 rows.
    line.remove_prefix(start);
    long long values[3] = {};
    for (long long& value : values) {
        auto comma = line.find(',');
        if (comma == std::string_view::npos || !LeadingInteger(line.substr(comma + 1), value)) {
            return false;
        }
        line.remove_prefix(comma + 1);
    }
    if (values[0] < 1 || values[0] > kMaxGridTables || values[1] < 2 || values[2] < 1 ||
        values[1] * values[2] > kMaxGridPoints) {
        return false;
    }
    header =
        GridHeader{static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2])};
    return true;
}

bool CTableStore::IsValueLine(std::string_view line)
{
    line = Trim(line);
    bool digit = false;
    for (char c : line) {
        if (c >= '0' && c <= '9') {
            // Digits, signs and points are accepted in any order; a line with no digit is not a
            // value line.
            digit = true;
        } else if (c != ',' && c != ' ' && c != '\t' && c != '-' && c != '+' && c != '.') {
            return false;
        }
    }
    return digit;
}

bool CTableStore::IsGridMarker(std::string_view line)
{
    line = Trim(line);
    return line == "[X]" || line == "[Y]";
}

bool CTableStore::StoreCompensation(std::string_view block, std::string& error)
{
    CLineCursor lines(block);
    CompensationHeader header;
    if (lines.AtEnd() || !ParseCompensationHeader(lines.Next(), header)) {
        error = "malformed compensation table header";
        return false;
    }
    // The copy counts the lines after the header without moving the cursor that is used to parse
    // them below.
    CLineCursor counter = lines;
    std::size_t values = 0;
    for (; !counter.AtEnd(); counter.Next()) {
        ++values;
    }
    if (values != static_cast<std::size_t>(header.count)) {
        error = "compensation table for motor " + std::to_string(header.motor) + " announces " +
                std::to_string(header.count) + " values but holds " + std::to_string(values);
        return false;
    }
    while (!lines.AtEnd()) {
        std::int64_t value = 0;
        if (!ParseInteger(lines.Next(), value)) {
            error =
                "compensation table line " + std::to_string(lines.LineNumber()) + " is not a whole number";
            return false;
        }
    }
    // An earlier table for the same motor is replaced.
    m_compensation[header.motor] = Join(block);
    return true;
}

bool CTableStore::StoreGrid(std::string_view block, std::string& error)
{
    CLineCursor lines(block);
    GridHeader header;
    if (lines.AtEnd() || !ParseGridHeader(lines.Next(), header)) {
        error = "malformed T:D2 table header (number 1..8, columns 2..65, at most 4225 points)";
        return false;
    }
    std::size_t valueLines = 0;
    while (!lines.AtEnd()) {
        std::string_view line = lines.Next();
        if (IsValueLine(line)) {
            ++valueLines;
        } else if (!IsGridMarker(line)) {
            error = "T:D2 table " + std::to_string(header.number) + " holds a line that is not values";
            return false;
        }
    }
    // Markers do not count as values: 65 columns and 65 rows need 130 value lines.
    if (valueLines != static_cast<std::size_t>(header.columns + header.rows)) {
        error = "T:D2 table " + std::to_string(header.number) + " announces " +
                std::to_string(header.columns + header.rows) + " value lines but holds " +
                std::to_string(valueLines);
        return false;
    }
    m_grids[header.number] = Join(block);
    return true;
}

void CTableStore::AppendCompensationTables(std::string& out) const
{
    // The map is ordered, so tables come out in ascending motor order.
    for (const auto& [motor, text] : m_compensation) {
        out += text;
    }
}

bool CTableStore::AppendGridTable(std::string& out, int number) const
{
    const auto found = m_grids.find(number);
    if (found == m_grids.end()) {
        return false;
    }
    out += found->second;
    return true;
}

void CTableStore::Clear()
{
    m_compensation.clear();
    m_grids.clear();
}

std::string CTableStore::Join(std::string_view block)
{
    std::string text;
    for (CLineCursor lines(block); !lines.AtEnd();) {
        std::string_view line = lines.Next();
        // Leading blanks stay: grid readers take the first value from a fixed
        // five-character field.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
            line.remove_suffix(1);
        }
        text += line;
        text += '\n';
    }
    return text;
}

} // namespace sim
