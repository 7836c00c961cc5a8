#pragma once

#include "variables/ParamDb.h"
#include "variables/ParamRowSink.h"

#include <memory>
#include <string>

struct sqlite3_stmt;

// The list's handle on the parameter database: one reference on the shared
// connection while open, and the table it was opened for (kept for
// information; the queries name their tables themselves). Strings go in and
// come out as UTF-8, the database's own encoding.
class CParamTable
{
public:
    CParamTable() = default;
    // path: the database file, kDefaultPath when null (see CParamDb).
    explicit CParamTable(const char* path) : m_path(path != nullptr ? path : "") {}

    // Closes the handle if open, then takes a reference; true when open.
    bool Open(const std::string& tableName);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    const std::string& TableName() const { return m_tableName; }

    // Runs a list query. Kind 1 to 4 is bound to the query's one "?"; any
    // other kind binds nothing. False when the handle is not open, the query
    // cannot be prepared (the sink then hears nothing) or a step fails (the
    // rows delivered so far stay); true when every row was read.
    bool RunQuery(const std::string& query, int kind, IParamRowSink& sink);

    // Runs a query without binding; text becomes the first column of each row
    // in turn (so the last row's), and stays as it was when there is none.
    bool QueryText(const std::string& query, std::string& text);

private:
    sqlite3_stmt* Prepare(const std::string& query) const;

    std::string m_path;
    std::unique_ptr<CParamDb> m_db;
    std::string m_tableName;
};
