// Where the controller keeps what survives a restart: the saved parameters
// ("flash.cfg"), the PLC library, downloaded firmware archives and an optional
// core dump. Files are replaced atomically (written to a temporary file, synced
// and renamed), so a crash never leaves half a file. Without a folder the
// files live in memory for the life of the process. Kept downloads under new
// names would pile up without end, in memory as on disk: WriteSuperseding()
// lets a new file of a kind remove the older ones of that kind.
#ifndef SIM_STATEFOLDER_H
#define SIM_STATEFOLDER_H

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace sim {

enum class ReadStatus
{
    Ok,
    Missing,
    Failed,
};

class CStateFolder
{
public:
    // An empty directory keeps every file in memory.
    explicit CStateFolder(std::string directory = {});

    bool IsOnDisk() const { return !m_directory.empty(); }
    const std::string& Directory() const { return m_directory; }

    // Creates the folder (and its parents) when it does not exist.
    bool Prepare(std::string& error) const;
    // `name` is a file name, optionally below one subfolder ("firmware/app.bin").
    bool Write(std::string_view name, std::string_view bytes, std::string& error);
    // Writes `name` ("firmware/app.bin") and then removes every other file of
    // its subfolder whose name `superseded` accepts. The older files stay when
    // the write fails.
    using NameFilter = std::function<bool(std::string_view fileName)>;
    bool WriteSuperseding(std::string_view name, std::string_view bytes, const NameFilter& superseded,
                          std::string& error);
    ReadStatus Read(std::string_view name, std::size_t maxBytes, std::string& bytes,
                    std::string& error) const;

    static ReadStatus ReadPath(const std::string& path, std::size_t maxBytes, std::string& bytes,
                               std::string& error);
    static bool WriteAtomically(const std::string& path, std::string_view bytes, std::string& error);

private:
    std::string PathOf(std::string_view name) const;
    void RemoveSuperseded(std::string_view name, const NameFilter& superseded);

    std::string m_directory;
    std::map<std::string, std::string, std::less<>> m_memory;
};

} // namespace sim

#endif
