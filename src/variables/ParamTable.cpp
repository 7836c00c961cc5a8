/*
 * Wraps the shared SQLite connection for the variable list. Open takes a CParamDb reference, and
 * Prepare compiles a query against the static connection. RunQuery steps the statement, passing
 * the column names once and then each row as text to an IParamRowSink. StatementGuard finalizes
 * every prepared statement when the calling method returns.
 */
#include "variables/ParamTable.h"

#include <sqlite3.h>

namespace {

std::string ColumnText(sqlite3_stmt* statement, int column)
{
    const unsigned char* text = sqlite3_column_text(statement, column);
    // A NULL column comes back as empty text.
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// Finalizes the statement on every way out.
struct StatementGuard
{
    sqlite3_stmt* statement;
    ~StatementGuard() { sqlite3_finalize(statement); }
};

} // namespace

bool CParamTable::Open(const std::string& tableName)
{
    Close();
    // An empty path becomes null so that CParamDb falls back to its default file.
    m_db = std::make_unique<CParamDb>(m_path.empty() ? nullptr : m_path.c_str());
    if (!m_db->HoldsReference()) {
        // Dropping the failed object leaves IsOpen false.
        Close();
        return false;
    }
    m_tableName = tableName;
    return true;
}

void CParamTable::Close()
{
    m_db.reset();
    m_tableName.clear();
}

sqlite3_stmt* CParamTable::Prepare(const std::string& query) const
{
    // Nothing is prepared unless this handle is open and the shared connection exists.
    if (!IsOpen() || CParamDb::Connection() == nullptr)
        return nullptr;
    sqlite3_stmt* statement = nullptr;
    // The length includes the terminating zero, which SQLite accepts as the end of the text.
    if (sqlite3_prepare_v2(CParamDb::Connection(), query.c_str(), static_cast<int>(query.size() + 1),
                           &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

bool CParamTable::RunQuery(const std::string& query, int kind, IParamRowSink& sink)
{
    sqlite3_stmt* statement = Prepare(query);
    if (statement == nullptr)
        return false;
    StatementGuard guard{statement};
    // Outside 1 to 4 the "?" stays unbound, which SQLite treats as NULL, so "type = ?" matches no
    // row.
    if (kind >= 1 && kind <= 4 && sqlite3_bind_int(statement, 1, kind) != SQLITE_OK)
        return false;

    // Reached only after prepare and bind succeed; from here on, a failure leaves the sink cleared
    // or partly filled.
    sink.BeginResult();
    int status = sqlite3_step(statement);
    bool first = true;
    while (status == SQLITE_ROW) {
        const int columns = sqlite3_column_count(statement);
        // The column names are taken from the first row and passed once, before that row's values.
        if (first) {
            std::vector<std::string> names;
            names.reserve(static_cast<size_t>(columns));
            for (int column = 0; column < columns; ++column) {
                const char* name = sqlite3_column_name(statement, column);
                if (name == nullptr)
                    return false; // out of memory
                names.emplace_back(name);
            }
            sink.Columns(names);
            first = false;
        }
        std::vector<std::string> values;
        values.reserve(static_cast<size_t>(columns));
        for (int column = 0; column < columns; ++column)
            values.push_back(ColumnText(statement, column));
        sink.Row(values);
        status = sqlite3_step(statement);
    }
    // The loop ends on SQLITE_DONE after the last row, or on an error code, which makes the result
    // false.
    return status == SQLITE_DONE;
}

bool CParamTable::QueryText(const std::string& query, std::string& text)
{
    sqlite3_stmt* statement = Prepare(query);
    if (statement == nullptr)
        return false;
    StatementGuard guard{statement};
    int status = sqlite3_step(statement);
    while (status == SQLITE_ROW) {
        text = ColumnText(statement, 0);
        status = sqlite3_step(statement);
    }
    return status == SQLITE_DONE;
}
