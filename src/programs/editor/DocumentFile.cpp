#include "programs/editor/DocumentFile.h"

#include "programs/editor/DocumentText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Reason(const std::string& what, const std::string& path, int error)
{
    return what + " " + path + ": " + std::strerror(error);
}

// A file descriptor closed on every path out.
class CFileHandle
{
public:
    explicit CFileHandle(int fd) : m_fd(fd) {}
    ~CFileHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CFileHandle(const CFileHandle&) = delete;
    CFileHandle& operator=(const CFileHandle&) = delete;
    int Get() const { return m_fd; }
    int Release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

bool WriteAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

} // namespace

bool ReadWholeFile(const std::string& path, std::string& text, std::string& error)
{
    CFileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        error = Reason("Cannot open", path, errno);
        return false;
    }
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = Reason("Cannot read", path, errno);
            return false;
        }
        if (got == 0)
            break;
        content.append(buffer, static_cast<size_t>(got));
    }
    text = std::move(content);
    return true;
}

namespace {

// Writes into the file itself: used where a replacement cannot be made
// beside it (a folder the user may not write to) or would split it from
// its other names (hard links). A failure part way can leave it cut short.
bool WriteInPlace(const std::string& path, std::string_view text, std::string& error)
{
    CFileHandle file(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (file.Get() < 0 || !WriteAll(file.Get(), text) || ::fsync(file.Get()) != 0) {
        error = Reason("Cannot write", path, errno);
        return false;
    }
    if (::close(file.Release()) != 0) {
        error = Reason("Cannot write", path, errno);
        return false;
    }
    return true;
}

// A link is written through: the file it names changes, the link stays.
std::string ResolvedTarget(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_symlink(path, error))
        return path;
    const fs::path resolved = fs::canonical(path, error);
    return error ? path : resolved.string();
}

} // namespace

bool ReplaceFileContent(const std::string& path, std::string_view text, std::string& error)
{
    namespace fs = std::filesystem;
    const std::string targetPath = ResolvedTarget(path);
    struct stat old = {};
    const bool exists = ::stat(targetPath.c_str(), &old) == 0;
    // A file without write permission is not replaced behind its owner's back
    // (the replacement would not need that permission); this holds for the
    // administrator too, who could otherwise write anything.
    if (exists && !S_ISREG(old.st_mode)) {
        error = Reason("Cannot write", path, S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
        return false;
    }
    if (exists && (::access(targetPath.c_str(), W_OK) != 0 || (old.st_mode & 0222) == 0)) {
        error = Reason("Cannot write", path, EACCES);
        return false;
    }
    if (exists && old.st_nlink > 1)
        return WriteInPlace(targetPath, text, error);

    const fs::path target(targetPath);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // Appended piece by piece: GCC 12 at -O3 warns wrongly (-Wrestrict) about
    // a chain of + on a temporary string.
    std::string hiddenName = ".";
    hiddenName += target.filename().string();
    hiddenName += ".XXXXXX";
    std::string temporary = (folder / hiddenName).string();
    CFileHandle file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.Get() < 0) {
        const int reason = errno;
        if (exists)
            return WriteInPlace(targetPath, text, error);
        error = Reason("Cannot write", path, reason);
        return false;
    }
    // The new file keeps the old one's permissions.
    ::fchmod(file.Get(), exists ? (old.st_mode & 07777) : 0644);
    const bool written = WriteAll(file.Get(), text) && ::fsync(file.Get()) == 0;
    const int writeError = errno;
    const bool closed = ::close(file.Release()) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), targetPath.c_str()) != 0) {
        error = Reason("Cannot write", path, written && closed ? errno : writeError);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool NormaliseFileLineEnds(const std::string& path, std::string& text, std::string& error,
                           std::string& writeError)
{
    std::string original;
    if (!ReadWholeFile(path, original, error))
        return false;
    text = NormaliseLineEnds(original);
    if (text != original)
        ReplaceFileContent(path, text, writeError);
    return true;
}
