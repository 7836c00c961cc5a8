#include "app/base/FileReplace.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Reason(const std::string& path, int error)
{
    return "Cannot write " + path + ": " + std::strerror(error);
}

// A file descriptor closed on every path out.
class CFd
{
public:
    explicit CFd(int fd) : m_fd(fd) {}
    ~CFd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CFd(const CFd&) = delete;
    CFd& operator=(const CFd&) = delete;
    int Get() const { return m_fd; }
    // Closes now and says whether the close (the last chance for a delayed
    // write error) succeeded.
    bool Close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// A failure part way can leave the file cut short: used only where no
// replacement can be made.
bool WriteInPlace(const std::string& target, std::string_view bytes, std::string& error)
{
    CFd fd(::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0 || !WriteAll(fd.Get(), bytes) || ::fsync(fd.Get()) != 0 || !fd.Close()) {
        error = Reason(target, errno);
        return false;
    }
    return true;
}

std::string ResolvedTarget(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error))
        return path;
    const std::filesystem::path resolved = std::filesystem::canonical(path, error);
    return error ? path : resolved.string();
}

// Makes the rename itself durable; a failure here cannot be undone and the
// file is already complete either way.
void SyncFolder(const std::string& folder)
{
    CFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() >= 0)
        ::fsync(fd.Get());
}

} // namespace

bool ReplaceFileContent(const std::string& path, std::string_view bytes, std::string& error)
{
    namespace fs = std::filesystem;
    const std::string targetPath = ResolvedTarget(path);
    struct stat old = {};
    const bool exists = ::stat(targetPath.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        error = Reason(path, S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
        return false;
    }
    if (exists && (::access(targetPath.c_str(), W_OK) != 0 || (old.st_mode & 0222) == 0)) {
        error = Reason(path, EACCES);
        return false;
    }
    if (exists && old.st_nlink > 1)
        return WriteInPlace(targetPath, bytes, error);

    const fs::path target(targetPath);
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");
    // Appended piece by piece: GCC 12 at -O3 warns wrongly (-Wrestrict) about
    // a chain of + on a temporary string.
    std::string temporary = folder;
    temporary += "/.";
    temporary += target.filename().string();
    temporary += ".XXXXXX";
    // A folder without any write permission takes no new file, also from
    // the administrator (as with files above).
    struct stat folderStatus = {};
    const bool folderOpen = ::stat(folder.c_str(), &folderStatus) == 0 && (folderStatus.st_mode & 0222) != 0;
    CFd file(folderOpen ? ::mkostemp(temporary.data(), O_CLOEXEC) : -1);
    if (file.Get() < 0) {
        const int reason = folderOpen ? errno : EACCES;
        if (exists)
            return WriteInPlace(targetPath, bytes, error);
        error = Reason(path, reason);
        return false;
    }
    bool ok = ::fchmod(file.Get(), exists ? (old.st_mode & 07777) : 0644) == 0;
    // Only a privileged writer can hand the file back to its owner; the new
    // file otherwise simply belongs to the writer.
    if (exists) {
        [[maybe_unused]] const int owned = ::fchown(file.Get(), old.st_uid, old.st_gid);
    }
    ok = ok && WriteAll(file.Get(), bytes) && ::fsync(file.Get()) == 0;
    const int writeError = errno;
    const bool closed = file.Close();
    if (!ok || !closed || ::rename(temporary.c_str(), targetPath.c_str()) != 0) {
        error = Reason(path, ok && closed ? errno : writeError);
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}
