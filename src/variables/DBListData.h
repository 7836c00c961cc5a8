#pragma once

#include "app/base/HeldReadout.h"
#include "variables/ParamRowSink.h"
#include "variables/ParamTable.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CControllerLink;

// What the variable list shows, and how it fills itself: the rows of a
// database query, each with its value read live from the controller while the
// list fills. Five columns for I variables (name, description, value, range,
// default), three for M variables (name, description, value).
//
// A value read that gets no reply shows the variable's last value the
// controller gave (in this or an earlier list), stamped stale, rather than a
// blank; each row's value carries its stamp.
class CDBListData : public IParamRowSink
{
public:
    static constexpr int kNameColumn = 0;
    static constexpr int kMeanColumn = 1;
    static constexpr int kValueColumn = 2;
    static constexpr int kRangeColumn = 3;
    static constexpr int kDefaultColumn = 4;
    // The reply room of a value read.
    static constexpr int kValueReplySize = 64;

    // dbPath: the database file, "./zyl.db" when null.
    explicit CDBListData(CControllerLink& link, const char* dbPath = nullptr);

    // Replaces the table handle by a new one opened for tableName; true when
    // a handle object was made (even if the file could not be opened).
    bool OpenTable(const std::string& tableName);
    const CParamTable* Table() const { return m_table.get(); }

    // Fills the list with a list query; english picks the value column's
    // header. A query that fails before its first row leaves the list as it
    // was.
    bool Fill(const std::string& query, int kind, bool english);
    bool QueryText(const std::string& query, std::string& text);

    int ColumnCount() const { return static_cast<int>(m_headers.size()); }
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    const std::vector<std::string>& Headers() const { return m_headers; }
    // Empty for a cell outside the list.
    const std::string& Cell(int row, int column) const;
    void SetCell(int row, int column, const std::string& text);
    void SwapRows(int first, int second);
    // Where the row's value comes from; live for a row outside the list.
    const ReadoutStamp& ValueStamp(int row) const;
    // The controller took text as the row's value (or offline mode said so).
    void SetWrittenValue(int row, const std::string& text);
    // The link stopped answering or went offline after the list was read:
    // every live value becomes held (stale or offline), keeping the time of
    // its last good reply. A value already held keeps its own state.
    void HoldLiveValues(ReadoutState state);

    // The command that reads a variable's value: the name itself, except that
    // an I name above 10000 is read as I(number mod 10000 + 7000), so that
    // the filled template I70100 reads I7100.
    static std::string ReadCommand(const std::string& name);
    // How a database range shows in the range column: "/" for an
    // enumeration, the bracketed pair for a value range, else as it is.
    static std::string ShownRange(const std::string& range);

    // IParamRowSink
    void BeginResult() override;
    void Columns(const std::vector<std::string>& names) override;
    void Row(const std::vector<std::string>& values) override;

private:
    // Reads the variable and returns what its row shows.
    const CHeldReadout<std::string>& ReadValue(const std::string& name);

    CControllerLink& m_link;
    std::string m_dbPath;
    std::unique_ptr<CParamTable> m_table;
    bool m_english = true;
    std::vector<std::string> m_headers;
    std::vector<std::vector<std::string>> m_rows;
    std::vector<ReadoutStamp> m_stamps; // one per row
    // The last read of each variable, by its read command.
    std::map<std::string, CHeldReadout<std::string>> m_heldValues;
};
