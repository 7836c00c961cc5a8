/*
 * Stores named files in one directory, or in an in-memory map when the directory is empty; each
 * call checks IsOnDisk() to choose. On disk, a write goes to a ".tmp" file beside the target,
 * which is synced, renamed over the target, and then the folder is synced. Reads are refused
 * beyond a caller-given size. WriteSuperseding() first writes the new file and only then prunes
 * the other files in its subfolder.
 */
#include "sim/StateFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace sim {
namespace {

std::string ErrnoText(std::string_view what, const std::string& path)
{
    // strerror(errno) is read when this is called, so it must be called straight after the failing
    // call, before another call changes errno.
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// Closes a descriptor when it goes out of scope.
class CFd
{
public:
    explicit CFd(int fd) : m_fd(fd) {}
    ~CFd()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    CFd(const CFd&) = delete;
    CFd& operator=(const CFd&) = delete;
    int Get() const { return m_fd; }
    // Release lets the caller close the descriptor itself and check the result; the destructor
    // then skips it because the value is -1.
    int Release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

bool MakeFolder(const std::string& path, std::string& error)
{
    // An existing path is accepted only if stat shows a directory. For example, a plain file named
    // "state" gives "state exists and is not a folder".
    if (::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST) {
        struct stat info
        {
        };
        if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            return true;
        }
        error = path + " exists and is not a folder";
        return false;
    }
    error = ErrnoText("cannot create folder", path);
    return false;
}

std::string FolderOf(const std::string& path)
{
    auto slash = path.rfind('/');
    // For example, "a/b.cfg" gives "a", "/b.cfg" gives "/", and "b.cfg" gives ".".
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

} // namespace

CStateFolder::CStateFolder(std::string directory) : m_directory(std::move(directory))
{
    // "state//" becomes "state", while "/" is kept as it is.
    while (m_directory.size() > 1 && m_directory.back() == '/') {
        m_directory.pop_back();
    }
}

bool CStateFolder::Prepare(std::string& error) const
{
    if (!IsOnDisk()) {
        return true;
    }
    std::error_code failure;
    std::filesystem::create_directories(m_directory, failure);
    if (failure) {
        error = "cannot create folder " + m_directory + ": " + failure.message();
        return false;
    }
    return MakeFolder(m_directory, error);
}

bool CStateFolder::Write(std::string_view name, std::string_view bytes, std::string& error)
{
    if (!IsOnDisk()) {
        m_memory[std::string(name)] = std::string(bytes);
        return true;
    }
    if (!Prepare(error)) {
        return false;
    }
    // Only the part before the first slash is created as a folder; the file is then written under
    // its full name.
    if (auto slash = name.find('/'); slash != std::string_view::npos) {
        if (!MakeFolder(PathOf(name.substr(0, slash)), error)) {
            return false;
        }
    }
    return WriteAtomically(PathOf(name), bytes, error);
}

bool CStateFolder::WriteSuperseding(std::string_view name, std::string_view bytes,
                                    const NameFilter& superseded, std::string& error)
{
    if (!Write(name, bytes, error)) {
        return false;
    }
    RemoveSuperseded(name, superseded);
    return true;
}

void CStateFolder::RemoveSuperseded(std::string_view name, const NameFilter& superseded)
{
    auto slash = name.rfind('/');
    // A name with no subfolder prunes nothing.
    if (slash == std::string_view::npos) {
        return;
    }
    // The folder keeps its trailing slash, so the prefix "firmware/" cannot match keys such as
    // "firmware2/x". The transparent std::less<> lets lower_bound take a string_view.
    std::string_view folder = name.substr(0, slash + 1);
    std::string_view kept = name.substr(slash + 1);
    auto supersededHere = [&](std::string_view fileName) { return fileName != kept && superseded(fileName); };
    if (!IsOnDisk()) {
        for (auto it = m_memory.lower_bound(folder); it != m_memory.end() && it->first.starts_with(folder);) {
            std::string_view fileName = std::string_view(it->first).substr(folder.size());
            // Keys below a deeper folder, such as "firmware/old/x.bin", are left alone.
            bool below = fileName.find('/') != std::string_view::npos;
            it = !below && supersededHere(fileName) ? m_memory.erase(it) : std::next(it);
        }
        return;
    }
    // A file that cannot be removed only costs room; the new one is in place.
    std::error_code failure;
    std::filesystem::directory_iterator entries(PathOf(folder), failure);
    // An error while listing ends the loop quietly, leaving any remaining old files in place.
    for (; !failure && entries != std::filesystem::directory_iterator(); entries.increment(failure)) {
        std::error_code ignored;
        if (entries->is_regular_file(ignored) && supersededHere(entries->path().filename().string())) {
            std::filesystem::remove(entries->path(), ignored);
        }
    }
}

ReadStatus CStateFolder::Read(std::string_view name, std::size_t maxBytes, std::string& bytes,
                              std::string& error) const
{
    if (!IsOnDisk()) {
        // The in-memory map ignores maxBytes.
        auto found = m_memory.find(name);
        if (found == m_memory.end()) {
            return ReadStatus::Missing;
        }
        bytes = found->second;
        return ReadStatus::Ok;
    }
    return ReadPath(PathOf(name), maxBytes, bytes, error);
}

ReadStatus CStateFolder::ReadPath(const std::string& path, std::size_t maxBytes, std::string& bytes,
                                  std::string& error)
{
    CFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        // A missing file is its own status and leaves error untouched.
        if (errno == ENOENT) {
            return ReadStatus::Missing;
        }
        error = ErrnoText("cannot open", path);
        return ReadStatus::Failed;
    }
    struct stat info
    {
    };
    // fstat works on the descriptor already opened, so the checks apply to the same file that is
    // then read.
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = path + " is not a regular file";
        return ReadStatus::Failed;
    }
    if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
        return ReadStatus::Failed;
    }
    std::string content;
    char buffer[65536];
    while (true) {
        ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = ErrnoText("cannot read", path);
            return ReadStatus::Failed;
        }
        if (got == 0) {
            break;
        }
        // The size is checked again while reading because the file may have grown after fstat.
        if (content.size() + static_cast<std::size_t>(got) > maxBytes) {
            error = path + " grew beyond " + std::to_string(maxBytes) + " bytes";
            return ReadStatus::Failed;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    bytes = std::move(content);
    return ReadStatus::Ok;
}

bool CStateFolder::WriteAtomically(const std::string& path, std::string_view bytes, std::string& error)
{
    // The temporary file sits in the target's own folder, so rename replaces the target within one
    // file system.
    std::string temporary = path + ".tmp";
    CFd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.Get() < 0) {
        error = ErrnoText("cannot create", temporary);
        return false;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t result = ::write(fd.Get(), bytes.data() + written, bytes.size() - written);
        if (result < 0 && errno == EINTR) {
            continue;
        }
        // A write that returns 0 counts as a failure, so the loop cannot spin without progress.
        if (result <= 0) {
            error = ErrnoText("cannot write", temporary);
            ::unlink(temporary.c_str());
            return false;
        }
        written += static_cast<std::size_t>(result);
    }
    // The data is synced before the rename so the name never points at unwritten content. close is
    // checked because it can report write errors that were deferred.
    if (::fsync(fd.Get()) != 0 || ::close(fd.Release()) != 0) {
        error = ErrnoText("cannot flush", temporary);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = ErrnoText("cannot rename onto", path);
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself reaches the disk only with the folder.
    CFd folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Syncing the folder is best effort; if it cannot be opened, the write still reports success.
    if (folder.Get() >= 0) {
        ::fsync(folder.Get());
    }
    return true;
}

std::string CStateFolder::PathOf(std::string_view name) const
{
    return m_directory + "/" + std::string(name);
}

} // namespace sim
