#include "app/base/IniFile.h"

#include "app/base/IniText.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes its descriptor when it goes.
class UniqueFd
{
public:
    explicit UniqueFd(int fd) : m_fd(fd) {}
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }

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

enum class LoadResult
{
    Loaded,
    Missing,
    Failed
};

struct LoadedFile
{
    LoadResult result = LoadResult::Failed;
    std::string bytes;
    struct stat status = {};
};

// Non-blocking open so that a FIFO or device under the file's name cannot hang
// the caller; anything but a regular file of a sane size is refused.
LoadedFile LoadFile(const std::string& path)
{
    LoadedFile file;
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.Valid()) {
        file.result = (errno == ENOENT) ? LoadResult::Missing : LoadResult::Failed;
        return file;
    }
    if (::fstat(fd.Get(), &file.status) != 0 || !S_ISREG(file.status.st_mode) ||
        file.status.st_size > static_cast<off_t>(CIniFile::kMaxFileSize))
        return file;
    file.bytes.reserve(static_cast<std::size_t>(file.status.st_size));
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return file;
        if (n == 0)
            break;
        file.bytes.append(buffer, static_cast<std::size_t>(n));
        if (file.bytes.size() > CIniFile::kMaxFileSize) // grew while being read
            return file;
    }
    file.result = LoadResult::Loaded;
    return file;
}

bool HasWriteBit(const struct stat& status)
{
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// The file that a write replaces: a symbolic link is followed so that the link
// stays and its target gets the new text.
bool ResolveTarget(const std::string& path, std::string& target)
{
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
        target = path;
        return true;
    }
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr)
        return false;
    target = resolved;
    return true;
}

struct SplitPath
{
    std::string folder;
    std::string name;
};

SplitPath Split(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

bool FolderIsWritable(const std::string& folder)
{
    struct stat status;
    return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && HasWriteBit(status) &&
           ::access(folder.c_str(), W_OK) == 0;
}

bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

void SyncFolder(const std::string& folder)
{
    // Makes the rename itself durable; a failure here cannot be undone and the
    // file is already complete either way.
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Valid())
        ::fsync(fd.Get());
}

// Writes bytes to a temporary file beside target, flushes it and renames it
// over target. The old file's permissions and owner carry over.
bool ReplaceFile(const std::string& target, const std::string& bytes, const struct stat* old)
{
    const SplitPath parts = Split(target);
    std::string temporary = parts.folder + "/." + parts.name + ".XXXXXX";
    UniqueFd fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.Valid())
        return false;
    const mode_t mode = old != nullptr ? (old->st_mode & 07777) : 0644;
    bool ok = WriteAll(fd.Get(), bytes) && ::fchmod(fd.Get(), mode) == 0;
    if (ok && old != nullptr && ::fchown(fd.Get(), old->st_uid, old->st_gid) != 0) {
        // Only a privileged writer can hand the file back to its owner; the
        // new file then simply belongs to the writer.
    }
    ok = ok && ::fsync(fd.Get()) == 0;
    ok = fd.Close() && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(parts.folder);
    return true;
}

// Writes bytes into target itself: for a writable file in a folder that takes
// no new files (an installation folder), where no replacement can be made
// beside it. A failure part way can leave it cut short.
bool WriteInPlace(const std::string& target, const std::string& bytes)
{
    UniqueFd fd(::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY));
    if (!fd.Valid())
        return false;
    bool ok = WriteAll(fd.Get(), bytes) && ::fsync(fd.Get()) == 0;
    ok = fd.Close() && ok;
    return ok;
}

// Read-modify-write of a settings file by two threads of this process must
// not lose either update.
std::mutex& WriteMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

std::optional<std::string> CIniFile::Find(std::string_view section, std::string_view key) const
{
    const LoadedFile file = LoadFile(m_path);
    if (file.result != LoadResult::Loaded)
        return std::nullopt;
    std::optional<std::string> value = CIniText(file.bytes).Find(section, key);
    if (value && value->size() > m_maxValueLength)
        value->resize(m_maxValueLength);
    return value;
}

std::string CIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const
{
    std::optional<std::string> value = Find(section, key);
    return value ? std::move(*value) : std::string(defaultValue);
}

bool CIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) const
{
    const IniEntry entry{section, key, std::string(value)};
    return WriteStrings(std::span<const IniEntry>(&entry, 1));
}

bool CIniFile::WriteStrings(std::span<const IniEntry> entries) const
{
    const std::lock_guard<std::mutex> lock(WriteMutex());
    std::string target;
    if (!ResolveTarget(m_path, target) || Split(target).name.empty())
        return false;
    const bool folderWritable = FolderIsWritable(Split(target).folder);
    const LoadedFile file = LoadFile(target);
    if (file.result == LoadResult::Failed)
        return false;
    const bool exists = file.result == LoadResult::Loaded;
    if (exists && (!HasWriteBit(file.status) || ::access(target.c_str(), W_OK) != 0))
        return false;
    if (!exists && !folderWritable)
        return false;

    CIniText text(file.bytes);
    bool allStored = true;
    for (const IniEntry& entry : entries) {
        if (CIniText::Trim(entry.value).size() > m_maxValueLength ||
            !text.Set(entry.section, entry.key, entry.value)) {
            allStored = false;
            break;
        }
    }
    if (text.Bytes() == file.bytes)
        return allStored;
    const bool written = folderWritable ? ReplaceFile(target, text.Bytes(), exists ? &file.status : nullptr)
                                        : WriteInPlace(target, text.Bytes());
    return written && allStored;
}

void CUnreadKeys::Remember(const std::vector<IniEntry>& entries, std::size_t firstUnread)
{
    m_unread.clear();
    for (std::size_t i = firstUnread; i < entries.size(); ++i)
        m_unread.push_back(
            Key{std::string(entries[i].section), std::string(entries[i].key), entries[i].value});
}

std::vector<IniEntry> CUnreadKeys::WithoutUnchanged(std::vector<IniEntry> entries) const
{
    std::erase_if(entries, [this](const IniEntry& entry) {
        return std::find(m_unread.begin(), m_unread.end(),
                         Key{std::string(entry.section), std::string(entry.key), entry.value}) !=
               m_unread.end();
    });
    return entries;
}
