#pragma once

#include <cstddef>

struct sqlite3;

// A reference on the process's one connection to the parameter description
// database. The first reference opens the file, the last closes it. The file
// is opened read-only: the database is never written, and a missing file
// fails the open instead of leaving an empty database behind.
//
// Only the user-interface thread uses the database; the shared count and
// handle are not locked.
class CParamDb
{
public:
    static constexpr std::size_t kPathSize = 260;
    // Resolved against the current directory at the moment of opening.
    static constexpr const char* kDefaultPath = "./zyl.db";

    // Acquires a reference on the connection to path (kDefaultPath when null);
    // when the connection is already open, path is not looked at.
    explicit CParamDb(const char* path = nullptr);
    ~CParamDb();
    CParamDb(const CParamDb&) = delete;
    CParamDb& operator=(const CParamDb&) = delete;

    // Whether this object holds a reference (the acquisition succeeded).
    bool HoldsReference() const { return m_holdsReference; }
    const char* Path() const { return m_path; }

    // The shared connection, null while closed.
    static sqlite3* Connection() { return s_connection; }
    static int OpenCount() { return s_openCount; }

private:
    bool Acquire();
    void Release();

    char m_path[kPathSize] = {};
    bool m_holdsReference = false;

    static int s_openCount;
    static sqlite3* s_connection;
};
