/*
 * Counts references on one static SQLite connection. Each constructor calls Acquire, which opens
 * the file only when no connection exists. The destructor calls Release only if that acquisition
 * succeeded, and the file closes when the count reaches zero.
 */
#include "variables/ParamDb.h"

#include <cstring>
#include <sqlite3.h>

int CParamDb::s_openCount = 0;
sqlite3* CParamDb::s_connection = nullptr;

CParamDb::CParamDb(const char* path)
{
    const char* source = path != nullptr ? path : kDefaultPath;
    // The array starts zeroed and at most kPathSize - 1 bytes are copied, so a longer path is cut
    // but stays terminated.
    std::strncpy(m_path, source, kPathSize - 1);
    m_holdsReference = Acquire();
}

CParamDb::~CParamDb()
{
    if (m_holdsReference)
        Release();
}

bool CParamDb::Acquire()
{
    if (s_openCount > 0 && s_connection != nullptr) {
        ++s_openCount;
        return true;
    }
    sqlite3* connection = nullptr;
    const int status = sqlite3_open_v2(m_path, &connection, SQLITE_OPEN_READONLY, nullptr);
    if (status == SQLITE_OK && connection != nullptr) {
        s_connection = connection;
        s_openCount = 1;
        return true;
    }
    // A failed open may still hand back a handle that holds the error.
    sqlite3_close(connection);
    return false;
}

void CParamDb::Release()
{
    --s_openCount;
    if (s_openCount <= 0 && s_connection != nullptr) {
        sqlite3_close(s_connection);
        s_connection = nullptr;
        s_openCount = 0;
    }
}
