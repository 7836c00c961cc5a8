#pragma once

#include "vek/vek.h"

#include <string>

// The controller library's file name on this system.
inline constexpr const char* kDefaultVekLibraryName = "libvek.so";

// Title of the warning the application shows when the library cannot be loaded.
inline constexpr const char* kLoadLibraryErrorTitle = "LOAD DLL ERROR";

// The library's entry points, resolved by name; all set once the load succeeded.
struct VekEntryPoints
{
    decltype(&::vek_config) vek_config = nullptr;
    decltype(&::vek_open) vek_open = nullptr;
    decltype(&::vek_close) vek_close = nullptr;
    decltype(&::vek_get_response) vek_get_response = nullptr;
    decltype(&::vek_send_line) vek_send_line = nullptr;
    decltype(&::vek_data_download) vek_data_download = nullptr;
    decltype(&::vek_data_upload) vek_data_upload = nullptr;
    decltype(&::vek_data_free) vek_data_free = nullptr;
    decltype(&::vek_get_version) vek_get_version = nullptr;
    decltype(&::vek_buffer_open) vek_buffer_open = nullptr;
    decltype(&::vek_buffer_close) vek_buffer_close = nullptr;
    decltype(&::vek_buffer_getcmdcnt) vek_buffer_getcmdcnt = nullptr;
    decltype(&::vek_gpin_read) vek_gpin_read = nullptr;
    decltype(&::vek_gpout_read) vek_gpout_read = nullptr;
    decltype(&::vek_gpout_write) vek_gpout_write = nullptr;
    decltype(&::vek_l32exin_read) vek_l32exin_read = nullptr;
    decltype(&::vek_l32exout_read) vek_l32exout_read = nullptr;
    decltype(&::vek_l32exout_write) vek_l32exout_write = nullptr;
    decltype(&::vek_h24exin_read) vek_h24exin_read = nullptr;
    decltype(&::vek_h24exout_read) vek_h24exout_read = nullptr;
    decltype(&::vek_h24exout_write) vek_h24exout_write = nullptr;
    decltype(&::vek_file_download) vek_file_download = nullptr;
    decltype(&::vek_file_upload) vek_file_upload = nullptr;
    decltype(&::vek_do_cpwm) vek_do_cpwm = nullptr;
    decltype(&::vek_gm_load_corfile) vek_gm_load_corfile = nullptr;
    decltype(&::vek_cnc_start) vek_cnc_start = nullptr;
    decltype(&::vek_cnc_send) vek_cnc_send = nullptr;
    decltype(&::vek_cnc_end) vek_cnc_end = nullptr;
};

// How loading the library went.
struct VekLoadResult
{
    enum class Outcome
    {
        Loaded,
        OpenFailed,        // the file was not found or is not a loadable library
        EntryPointMissing, // the library lacks an entry point; not reported to the user
    };

    Outcome outcome = Outcome::OpenFailed;
    std::string libraryName; // the name asked for, e.g. "libvek.so"
    std::string path;        // where the library was found (Loaded only)
    std::string detail;      // dlerror's text (OpenFailed) or the first missing entry point

    bool Ok() const { return outcome == Outcome::Loaded; }

    // The text of the warning the application shows under kLoadLibraryErrorTitle,
    // "Load libvek.so failed: <reason>"; empty when there is nothing to show:
    // when the library loaded, and when it lacked an entry point, which fails
    // the load silently.
    std::string WarningText() const;
};

// One reference to the process-wide controller library. The first reference
// of the process loads it — first from the executable's folder, then through
// the system's library search — and resolves every entry point; the last one
// frees it. A library that lacks an entry point is freed at once and counts as
// not loaded. The name only matters to the first reference: while a library is
// held, later references share it and its load result whatever name they give.
// A name with a '/' is a path and is opened as it stands.
class CVekLibrary
{
public:
    explicit CVekLibrary(const std::string& name = kDefaultVekLibraryName);
    ~CVekLibrary();
    CVekLibrary(const CVekLibrary&) = delete;
    CVekLibrary& operator=(const CVekLibrary&) = delete;

    // The entry points, or nullptr when the load failed; valid while this
    // reference lives.
    const VekEntryPoints* EntryPoints() const { return m_entryPoints; }
    const VekLoadResult& LoadResult() const { return m_loadResult; }

private:
    const VekEntryPoints* m_entryPoints = nullptr;
    VekLoadResult m_loadResult;
};
