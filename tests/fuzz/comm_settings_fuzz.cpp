// Feeds random Settings.ini files to the communication record, through the
// settings file on disk as the application reads it. Beyond "no crash, no
// sanitizer report" it checks that what was read and written back reads the
// same again (values cut to the value limit and numbers that are not numbers
// must not turn into something else after a save), and that a file whose read
// an empty address or serial setting stopped is repaired by saving it.
#include "app/base/CommSettings.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

void Require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// One folder for the whole run, removed when the process ends. Memory-backed
// where there is such a folder: every save syncs its file, which on a disk
// would slow the run tenfold.
class CScratchFolder
{
public:
    CScratchFolder()
    {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "comm_settings_fuzz.XXXXXX").string();
        Require(::mkdtemp(pattern.data()) != nullptr);
        m_path = pattern;
    }
    ~CScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    std::string File(const char* name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const CScratchFolder folder;
    const std::string path = folder.File("Settings.ini");
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        Require(file.good());
    }

    // A read stopped by an empty address or serial setting is repaired by the
    // save after it: at most one save per such key until the file reads whole.
    constexpr int kStoppingKeys = 2;
    CCommSettings record(path);
    bool complete = record.Read();
    for (int save = 0; save <= kStoppingKeys; ++save) {
        if (!record.Write()) {
            // Only a value the form cannot hold may refuse the save: a
            // carriage return inside a line is one.
            Require(record.ipAddress.find('\r') != std::string::npos ||
                    record.serialParas.find('\r') != std::string::npos ||
                    record.plcCompilerPath.find('\r') != std::string::npos ||
                    record.plcSourcePath.find('\r') != std::string::npos);
            return 0;
        }
        CCommSettings again(path);
        const bool againComplete = again.Read();
        if (complete) {
            // A whole read survives a save unchanged.
            Require(againComplete);
            Require(again == record);
            return 0;
        }
        record = again;
        complete = againComplete;
    }
    Require(complete);
    return 0;
}
