#pragma once

#include "support/TestAppContext.h"
#include "tests/link/LinkTestSupport.h"

#include <sqlite3.h>
#include <string>

// Writes a database of the test's own from SQL; false on any error.
inline bool MakeParamDb(const std::string& path, const char* sql)
{
    sqlite3* db = nullptr;
    bool made = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return made;
}

// The command a value read sends, as the scripted library records it.
inline std::string ReadCall(const std::string& name)
{
    return "vek_get_response(1,\"" + name + "\",64)";
}

inline std::string WriteCall(const std::string& assignment)
{
    return "vek_get_response(1,\"" + assignment + "\",255)";
}
