#include "app/base/IniFile.h"

#include "app/base/FileReplace.h"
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

// A path ending in '/' names a folder, never a settings file.
bool NamesAFile(const std::string& path)
{
    return !path.empty() && path.back() != '/';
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
    if (value && value->size() > m_maxValueLength) {
        // Without the blanks a cut may leave at its end: saved, they would
        // not read back.
        value->resize(m_maxValueLength);
        *value = std::string(CIniText::Trim(*value));
    }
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
    if (!ResolveTarget(m_path, target) || !NamesAFile(target))
        return false;
    const LoadedFile file = LoadFile(target);
    if (file.result == LoadResult::Failed)
        return false;
    const bool exists = file.result == LoadResult::Loaded;
    if (exists && (!HasWriteBit(file.status) || ::access(target.c_str(), W_OK) != 0))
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
    std::string error;
    return ReplaceFileContent(target, text.Bytes(), error) && allStored;
}

void CUnreadKeys::Remember(const std::vector<IniEntry>& entries, std::size_t stoppedAt)
{
    m_unread.clear();
    for (std::size_t i = stoppedAt + 1; i < entries.size(); ++i)
        m_unread.push_back(
            Key{std::string(entries[i].section), std::string(entries[i].key), entries[i].value});
}

void CUnreadKeys::Forget(std::string_view section, std::string_view key)
{
    std::erase_if(m_unread,
                  [&](const Key& unread) { return unread.section == section && unread.key == key; });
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
