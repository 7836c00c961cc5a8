#pragma once

#include <string>

// The two PLC sources as the program list and the PLC commands name them;
// the values are those of the list's PlcFileChoice.
enum class PlcFile
{
    Source = 1, // cplc.cc
    Header = 2, // cplc.h
};

// How one PLC source is opened: from the PLC code folder until the user
// picked a file of their own, then from the picked path.
struct PlcFileEntry
{
    bool firstOpen = true;
    std::string chosenPath;
};

struct PlcFileState
{
    PlcFileEntry source{true, "./powerpc-linux-gnuspe/bin/cplc.cc"};
    PlcFileEntry header{true, "./powerpc-linux-gnuspe/bin/cplc.h"};

    PlcFileEntry& Entry(PlcFile file) { return file == PlcFile::Source ? source : header; }
};

// What the program list, the PLC build and the downloads share for the
// whole run of the application.
struct PlcState
{
    PlcFileState files;
    // The PLC sources are known to exist: the list offers them.
    bool filesKnown = false;
    // Where the last build put the library; empty before the first build.
    std::string libraryPath;
    // A build or a download is running. They wait with the window painting,
    // so a click meanwhile could start another over it (and clear its output).
    bool busy = false;
};

// Holds PlcState::busy for a scope; not Acquired() when another command
// already held it.
class CPlcBusy
{
public:
    explicit CPlcBusy(PlcState& state) : m_state(state), m_acquired(!state.busy) { m_state.busy = true; }
    ~CPlcBusy()
    {
        if (m_acquired)
            m_state.busy = false;
    }
    CPlcBusy(const CPlcBusy&) = delete;
    CPlcBusy& operator=(const CPlcBusy&) = delete;
    bool Acquired() const { return m_acquired; }

private:
    PlcState& m_state;
    bool m_acquired;
};

// "cplc.cc" or "cplc.h".
inline const char* PlcFileName(PlcFile file)
{
    return file == PlcFile::Source ? "cplc.cc" : "cplc.h";
}
