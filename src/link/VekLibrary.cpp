/*
 * Loads the controller library once per process and shares its resolved entry points among every
 * CVekLibrary. Constructors and destructors count references under one mutex: the first reference
 * loads and the last unloads. Loading opens the file, beside the executable first and then by the
 * system's search, resolves the entry points in order and records the outcome in a load result
 * that each reference copies.
 */
#include "link/VekLibrary.h"

#include "app/base/ExePath.h"

#include <dlfcn.h>
#include <link.h>
#include <mutex>
#include <sys/stat.h>

namespace {

constexpr int kOpenFlags = RTLD_NOW | RTLD_LOCAL;

// The library handle and its entry points are shared by every link of the
// process and counted, so that the library stays loaded while any link lives.
struct SharedLibrary
{
    std::mutex mutex;
    int references = 0;
    void* handle = nullptr;
    VekEntryPoints entryPoints;
    VekLoadResult loadResult;
};

SharedLibrary& Shared()
{
    // A function-local static, so the shared state is built on first use, whichever link comes
    // first.
    static SharedLibrary shared;
    return shared;
}

std::string LastDlError()
{
    const char* text = ::dlerror();
    // dlerror returns null when no error is pending since its last call, hence the fallback text.
    return text != nullptr ? text : "unknown error";
}

bool FileExists(const std::string& path)
{
    struct stat info
    {
    };
    return ::stat(path.c_str(), &info) == 0;
}

// Beside the executable first, so that the library that came with the
// program wins over one installed elsewhere; then the system's search.
void* OpenLibrary(const std::string& name, std::string& error)
{
    // A name with a slash is already a path: it is opened as given, without trying the
    // executable's folder.
    if (name.find('/') != std::string::npos) {
        void* handle = ::dlopen(name.c_str(), kOpenFlags);
        if (handle == nullptr)
            error = LastDlError();
        return handle;
    }
    const std::string besideExecutable = MakeExePath(name);
    if (void* handle = ::dlopen(besideExecutable.c_str(), kOpenFlags))
        return handle;
    // Saved before the second dlopen, whose failure would replace the pending error text.
    const std::string besideError = LastDlError();
    if (void* handle = ::dlopen(name.c_str(), kOpenFlags))
        return handle;
    // A library beside the executable that exists but does not load says more
    // than "not found" from the search that followed.
    error = FileExists(besideExecutable) ? besideError : LastDlError();
    return nullptr;
}

std::string LoadedPath(void* handle, const std::string& fallback)
{
    struct link_map* map = nullptr;
    // The link map's name is the path the loader used; when it is missing or empty the requested
    // name is reported instead.
    if (::dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr && map->l_name != nullptr &&
        map->l_name[0] != '\0')
        return map->l_name;
    return fallback;
}

template <typename Function>
bool Resolve(void* handle, const char* name, Function& slot, std::string& missing)
{
    void* address = ::dlsym(handle, name);
    if (address == nullptr) {
        missing = name;
        return false;
    }
    // dlsym gives a void*; the cast gives it the declared function type of the matching
    // VekEntryPoints field.
    slot = reinterpret_cast<Function>(address);
    return true;
}

// In the library's documented order; the first missing entry point ends it.
bool ResolveAll(void* handle, VekEntryPoints& e, std::string& missing)
{
#define VEK_RESOLVE(entry) Resolve(handle, #entry, e.entry, missing)
    // The && chain short-circuits, so resolving stops at the first missing name, which is left in
    // missing.
    return VEK_RESOLVE(vek_config) && VEK_RESOLVE(vek_open) && VEK_RESOLVE(vek_close) &&
           VEK_RESOLVE(vek_get_response) && VEK_RESOLVE(vek_send_line) && VEK_RESOLVE(vek_data_download) &&
           VEK_RESOLVE(vek_data_upload) && VEK_RESOLVE(vek_data_free) && VEK_RESOLVE(vek_get_version) &&
           VEK_RESOLVE(vek_buffer_open) && VEK_RESOLVE(vek_buffer_close) &&
           VEK_RESOLVE(vek_buffer_getcmdcnt) && VEK_RESOLVE(vek_gpin_read) && VEK_RESOLVE(vek_gpout_read) &&
           VEK_RESOLVE(vek_gpout_write) && VEK_RESOLVE(vek_l32exin_read) && VEK_RESOLVE(vek_l32exout_read) &&
           VEK_RESOLVE(vek_l32exout_write) && VEK_RESOLVE(vek_h24exin_read) &&
           VEK_RESOLVE(vek_h24exout_read) && VEK_RESOLVE(vek_h24exout_write) &&
           VEK_RESOLVE(vek_file_download) && VEK_RESOLVE(vek_file_upload) && VEK_RESOLVE(vek_do_cpwm) &&
           VEK_RESOLVE(vek_gm_load_corfile) && VEK_RESOLVE(vek_cnc_start) && VEK_RESOLVE(vek_cnc_send) &&
           VEK_RESOLVE(vek_cnc_end);
#undef VEK_RESOLVE
}

void Load(SharedLibrary& shared, const std::string& name)
{
    VekLoadResult& result = shared.loadResult;
    // Reset so that no path or detail from an earlier load is left in this one.
    result = VekLoadResult{};
    result.libraryName = name;
    void* handle = OpenLibrary(name, result.detail);
    if (handle == nullptr) {
        result.outcome = VekLoadResult::Outcome::OpenFailed;
        return;
    }
    // Resolved into a local, so shared.entryPoints stays all null unless every entry point was
    // found.
    VekEntryPoints entryPoints;
    if (!ResolveAll(handle, entryPoints, result.detail)) {
        result.outcome = VekLoadResult::Outcome::EntryPointMissing;
        ::dlclose(handle);
        return;
    }
    result.outcome = VekLoadResult::Outcome::Loaded;
    result.path = LoadedPath(handle, name);
    // The handle is stored only on success; the constructor takes a null handle as a failed load.
    shared.handle = handle;
    shared.entryPoints = entryPoints;
}

void Unload(SharedLibrary& shared)
{
    if (shared.handle != nullptr)
        ::dlclose(shared.handle);
    shared.handle = nullptr;
    shared.entryPoints = VekEntryPoints{};
    // With the load result reset, the next first reference loads again and reports afresh.
    shared.loadResult = VekLoadResult{};
}

} // namespace

std::string VekLoadResult::WarningText() const
{
    if (outcome != Outcome::OpenFailed)
        return {};
    return "Load " + libraryName + " failed: " + detail;
}

CVekLibrary::CVekLibrary(const std::string& name)
{
    SharedLibrary& shared = Shared();
    const std::lock_guard<std::mutex> guard(shared.mutex);
    // Post-increment tests the count before this reference, so only the first one loads; a failed
    // load is not retried while other references keep the count above zero.
    if (shared.references++ == 0)
        Load(shared, name);
    // Points into the shared state, which stays in place while this reference keeps the count
    // above zero.
    if (shared.handle != nullptr)
        m_entryPoints = &shared.entryPoints;
    m_loadResult = shared.loadResult;
}

CVekLibrary::~CVekLibrary()
{
    SharedLibrary& shared = Shared();
    const std::lock_guard<std::mutex> guard(shared.mutex);
    // The last reference unloads: the handle is closed and the shared state cleared for a later
    // fresh load.
    if (--shared.references == 0)
        Unload(shared);
}
