/*
 * Holds the rows of the variable list and fills them as a row sink of CParamTable. Fill hands the
 * query to the table, which calls BeginResult, then Columns, then Row for each row. Each Row reads
 * the variable's value from the controller through ReadValue while the list fills. Every value
 * that is read or written passes through m_heldValues, keyed by its read command, so a later read
 * without a reply can fall back on it. m_rows and m_stamps stay the same length and in the same
 * order, and BeginResult, Row and SwapRows change both together.
 */
#include "variables/DBListData.h"

#include "link/ControllerLink.h"
#include "variables/ParamRange.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace {

// These objects outlive every call, so a lookup outside the list can still return a reference.
const std::string kEmpty;
const ReadoutStamp kNoStamp;

} // namespace

// A null path is kept as an empty string, which OpenTable turns back into null so that the default
// file applies.
CDBListData::CDBListData(CControllerLink& link, const char* dbPath)
    : m_link(link), m_dbPath(dbPath != nullptr ? dbPath : "")
{
}

bool CDBListData::OpenTable(const std::string& tableName)
{
    // Destroying the old table first releases its reference on the shared connection; if that was
    // the only reference, the file closes and the new handle opens it again from m_dbPath.
    m_table.reset();
    m_table = std::make_unique<CParamTable>(m_dbPath.empty() ? nullptr : m_dbPath.c_str());
    m_table->Open(tableName);
    return true;
}

bool CDBListData::Fill(const std::string& query, int kind, bool english)
{
    if (!m_table)
        return false;
    // This is set before the query runs because Columns reads it to pick the value header.
    m_english = english;
    return m_table->RunQuery(query, kind, *this);
}

bool CDBListData::QueryText(const std::string& query, std::string& text)
{
    return m_table && m_table->QueryText(query, text);
}

const std::string& CDBListData::Cell(int row, int column) const
{
    // The row is checked before its length is read, so a bad row index never reaches m_rows.
    if (row < 0 || row >= RowCount() || column < 0 || column >= static_cast<int>(m_rows[row].size()))
        return kEmpty;
    return m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

void CDBListData::SetCell(int row, int column, const std::string& text)
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= static_cast<int>(m_rows[row].size()))
        return;
    m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)] = text;
}

void CDBListData::SwapRows(int first, int second)
{
    if (first < 0 || second < 0 || first >= RowCount() || second >= RowCount())
        return;
    // Rows and stamps are swapped together so that each stamp stays with its row.
    std::swap(m_rows[static_cast<size_t>(first)], m_rows[static_cast<size_t>(second)]);
    std::swap(m_stamps[static_cast<size_t>(first)], m_stamps[static_cast<size_t>(second)]);
}

const ReadoutStamp& CDBListData::ValueStamp(int row) const
{
    if (row < 0 || row >= RowCount())
        return kNoStamp;
    return m_stamps[static_cast<size_t>(row)];
}

void CDBListData::SetWrittenValue(int row, const std::string& text)
{
    if (row < 0 || row >= RowCount() || kValueColumn >= static_cast<int>(m_rows[row].size()))
        return;
    // The key is the read command, as in ReadValue, so a written value becomes the fallback for
    // the next read that gets no reply.
    CHeldReadout<std::string>& held = m_heldValues[ReadCommand(Cell(row, kNameColumn))];
    // Passed as an answer with the current time; the row then shows and stamps whatever the held
    // readout now holds.
    held.Take(true, m_link.IsOffline(), text, ReadoutStamp::Clock::now());
    m_rows[static_cast<size_t>(row)][kValueColumn] = held.Value();
    m_stamps[static_cast<size_t>(row)] = held.Stamp();
}

void CDBListData::HoldLiveValues(ReadoutState state)
{
    for (ReadoutStamp& stamp : m_stamps) {
        if (stamp.IsLive())
            stamp.state = state;
    }
}

std::string CDBListData::ReadCommand(const std::string& name)
{
    if (name.size() > 1 && (name[0] == 'I' || name[0] == 'i') &&
        std::isdigit(static_cast<unsigned char>(name[1]))) {
        const long number = std::strtol(name.c_str() + 1, nullptr, 10);
        if (number > 10000)
            return std::string(1, 'I').append(std::to_string(number % 10000 + 7000));
    }
    return name;
}

std::string CDBListData::ShownRange(const std::string& range)
{
    // For example, "V[0,100]" shows as "[0,100]".
    if (!range.empty() && range[0] == 'E')
        return "/";
    if (!range.empty() && range[0] == 'V')
        return range.substr(1);
    return range;
}

// RunQuery calls this only after the statement is prepared and bound, so the old rows are dropped
// only when the query can start.
void CDBListData::BeginResult()
{
    m_headers.clear();
    m_rows.clear();
    m_stamps.clear();
}

void CDBListData::Columns(const std::vector<std::string>& names)
{
    const std::string value = m_english ? "Value" : "值";
    const auto name = [&names](size_t index) { return index < names.size() ? names[index] : std::string(); };
    if (names.size() >= 4)
        m_headers = {name(0), name(1), value, name(2), name(3)};
    else
        m_headers = {name(0), name(1), value};
}

void CDBListData::Row(const std::vector<std::string>& values)
{
    const auto field = [&values](size_t index) {
        return index < values.size() ? values[index] : std::string();
    };
    // The cells are sized to the headers, so Row relies on Columns having set at least three;
    // RunQuery calls Columns before the first Row. A missing value reads as empty text.
    std::vector<std::string> cells(m_headers.size());
    cells[kNameColumn] = field(0);
    cells[kMeanColumn] = field(1);
    // Reading here makes filling cost one controller query per row.
    const CHeldReadout<std::string>& value = ReadValue(field(0));
    cells[kValueColumn] = value.Value();
    // Only five-column rows have a range and a default; the range is stored in the form it is
    // shown.
    if (cells.size() > kDefaultColumn) {
        cells[kRangeColumn] = ShownRange(field(2));
        cells[kDefaultColumn] = field(3);
    }
    m_rows.push_back(std::move(cells));
    // One stamp is pushed per row, alongside the row.
    m_stamps.push_back(value.Stamp());
}

const CHeldReadout<std::string>& CDBListData::ReadValue(const std::string& name)
{
    const std::string command = ReadCommand(name);
    // The buffer is zeroed and then ended at its last byte, so the reply is a terminated string
    // even if the link fills the whole buffer.
    char reply[kValueReplySize] = {};
    const bool answered = m_link.Query(command.c_str(), reply, kValueReplySize);
    reply[kValueReplySize - 1] = '\0';
    CHeldReadout<std::string>& held = m_heldValues[command];
    // The readout decides from answered and offline whether to take the reply or keep its last
    // value. The returned reference into the map stays valid, because std::map never moves its
    // elements.
    held.Take(answered, m_link.IsOffline(), reply, ReadoutStamp::Clock::now());
    return held;
}
