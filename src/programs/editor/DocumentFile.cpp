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

bool ReplaceFileContent(const std::string& path, std::string_view text, std::string& error)
{
    namespace fs = std::filesystem;
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    CFileHandle file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.Get() < 0) {
        error = Reason("Cannot write beside", path, errno);
        return false;
    }
    // The new file keeps the old one's permissions.
    struct stat old = {};
    if (::stat(path.c_str(), &old) == 0)
        ::fchmod(file.Get(), old.st_mode & 07777);
    else
        ::fchmod(file.Get(), 0644);
    const bool written = WriteAll(file.Get(), text) && ::fsync(file.Get()) == 0;
    const int writeError = errno;
    const bool closed = ::close(file.Release()) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = Reason("Cannot write", path, written && closed ? errno : writeError);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool NormaliseFileLineEnds(const std::string& path, std::string& text, std::string& error)
{
    std::string original;
    if (!ReadWholeFile(path, original, error))
        return false;
    text = NormaliseLineEnds(original);
    if (text == original)
        return true;
    return ReplaceFileContent(path, text, error);
}
