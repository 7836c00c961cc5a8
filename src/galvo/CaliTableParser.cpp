/*
 * Splits a configuration's text into lines and feeds them one by one to a reader that turns each
 * "T:D2" header into the next free table slot and the value lines after it into that table's X and
 * Y values. The reader keeps one current table; a new header, or the end of the text, closes it
 * and notes it if it is short. A rejected header leaves no current table, so its value lines fall
 * through unread. Each problem becomes a note with its line and table number, up to a fixed count.
 */
#include "galvo/CaliTableParser.h"

#include "app/base/DecimalText.h"

#include <algorithm>

namespace {

constexpr std::string_view kHeaderMark = "T:D2";
constexpr int kHeaderValues = 7;

bool IsBlank(std::string_view line)
{
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
}

bool IsMarker(std::string_view line)
{
    return line.find("[X]") != std::string_view::npos || line.find("[Y]") != std::string_view::npos;
}

class CCaliReader
{
public:
    explicit CCaliReader(CaliTables& tables) : m_tables(tables) {}

    void ReadLine(std::string_view line, int lineNumber)
    {
        m_lineNumber = lineNumber;
        // The mark may stand anywhere in the line; only the text from it on is read, so commas
        // before it never count as values.
        if (const auto mark = line.find(kHeaderMark); mark != std::string_view::npos) {
            StartTable(line.substr(mark));
            return;
        }
        // Lines before the first accepted header, lines after a rejected one, and blank or
        // "[X]"/"[Y]" lines are passed over.
        if (m_current == nullptr || IsBlank(line) || IsMarker(line))
            return;
        ReadValues(line);
    }

    CaliParseResult Finish()
    {
        EndTable();
        // NoTable only when no line held the mark; a text whose headers were all rejected gets
        // their own notes instead.
        if (!m_sawHeader)
            Note(CaliNoteKind::NoTable, 0);
        return std::move(m_result);
    }

private:
    void StartTable(std::string_view header)
    {
        // Closing first means a rejected header still ends the previous table, so its lines are
        // never added to it.
        EndTable();
        m_sawHeader = true;
        std::int32_t values[kHeaderValues] = {};
        int found = 0;
        // Each value is read from just after a comma and the rest stay 0: "T:D2,3,5" leaves found
        // at 2 and reports table 3 as a short header.
        for (std::size_t comma = header.find(','); comma != std::string_view::npos && found < kHeaderValues;
             comma = header.find(',', comma + 1)) {
            values[found++] = ReadDecimalInt(header.substr(comma + 1));
        }
        const std::int32_t number = values[0];
        const std::int32_t columns = values[1];
        const std::int32_t rows = values[2];
        if (found < kHeaderValues)
            return Note(CaliNoteKind::ShortHeader, number);
        if (number < 1 || number > kCaliTableSlots)
            return Note(CaliNoteKind::NumberOutOfRange, number);
        if (columns < 2)
            return Note(CaliNoteKind::TooFewColumns, number);
        if (rows < 1)
            return Note(CaliNoteKind::TooFewRows, number);
        // The product is formed in 64 bits so huge column and row counts cannot wrap into the
        // allowed range.
        if (static_cast<std::int64_t>(columns) * rows > CaliTable::kMaxPoints)
            return Note(CaliNoteKind::TooManyPoints, number);
        if (m_result.tablesRead == kCaliTableSlots)
            return Note(CaliNoteKind::ExtraTable, number);

        // Slots fill in reading order, not by table number: a first header numbered 5 goes into
        // slot 0.
        CaliTable& table = m_tables[static_cast<std::size_t>(m_result.tablesRead++)];
        table.number = number;
        table.columns = columns;
        table.rows = rows;
        table.originX = values[3];
        table.originY = values[4];
        table.range = values[5];
        table.seventh = values[6];
        // The integers are divided before the conversion: a range of 100 over 4 columns gives 33,
        // not 33.33; at least 2 columns keep the divisor at 1 or more.
        table.step = static_cast<double>(table.range / (columns - 1));
        m_current = &table;
        m_headerLine = m_lineNumber;
        m_dataLines = 0;
        m_longLineNoted = false;
    }

    void EndTable()
    {
        // A complete table has one line per column in the X block and one per row in the Y block;
        // a short one is noted at its header's line.
        if (m_current != nullptr && m_dataLines < m_current->columns + m_current->rows)
            Note(CaliNoteKind::ShortTable, m_current->number, m_headerLine);
        m_current = nullptr;
    }

    void ReadValues(std::string_view line)
    {
        CaliTable& table = *m_current;
        ++m_dataLines;
        if (m_dataLines > table.columns + table.rows) {
            // What follows a complete table matters only when it starts the next.
            return;
        }
        const bool xBlock = m_dataLines <= table.columns;
        const std::size_t firstComma = line.find(',');
        // Without a comma the whole line is its one value.
        Store(table, xBlock, ReadDecimalInt(line.substr(0, firstComma)));
        for (std::size_t comma = firstComma; comma != std::string_view::npos;
             comma = line.find(',', comma + 1))
            Store(table, xBlock, ReadDecimalInt(line.substr(comma + 1)));
    }

    void Store(CaliTable& table, bool xBlock, std::int32_t value)
    {
        const int points = table.PointCount();
        if (xBlock) {
            // X values stop at columns × rows; Y values stop at the count of X values read, so
            // each stored y has an x beside it.
            if (table.xCount < points) {
                table.values[static_cast<std::size_t>(table.xCount++)].x = value;
                return;
            }
        } else if (table.yCount < table.xCount) {
            table.values[static_cast<std::size_t>(table.yCount++)].y = value;
            return;
        }
        // Values beyond the grid (or beyond the X block's count) are dropped.
        if (!m_longLineNoted && (xBlock || table.yCount >= points)) {
            // One note per table; Y values dropped only because the X block ran short never reach
            // this line.
            m_longLineNoted = true;
            Note(CaliNoteKind::LongLine, table.number);
        }
    }

    void Note(CaliNoteKind kind, int table) { Note(kind, table, m_lineNumber); }

    void Note(CaliNoteKind kind, int table, int line)
    {
        // Past kMaxNotes notes are only counted.
        if (static_cast<int>(m_result.notes.size()) < CaliParseResult::kMaxNotes)
            m_result.notes.push_back(CaliNote{kind, line, table});
        else
            ++m_result.notesDropped;
    }

    CaliTables& m_tables;
    CaliParseResult m_result;
    CaliTable* m_current = nullptr;
    int m_dataLines = 0;
    int m_lineNumber = 0;
    int m_headerLine = 0;
    bool m_sawHeader = false;
    bool m_longLineNoted = false;
};

} // namespace

CaliParseResult ParseCaliTables(std::string_view text, CaliTables& tables)
{
    CCaliReader reader(tables);
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        reader.ReadLine(line, ++lineNumber);
        // The last line is read even without a closing newline, and a final newline adds no empty
        // line; a "\r" before a newline stays part of the line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return reader.Finish();
}
