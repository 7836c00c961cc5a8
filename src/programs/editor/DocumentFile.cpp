/*
 * Reads a whole file through POSIX open and read into a string, and rewrites a text file so that
 * every line ends in a carriage return and line feed. A small handle class closes the descriptor
 * on every return, so the early error returns leak nothing. NormaliseFileLineEnds reads first,
 * stops at bytes IsText rejects, converts, and writes back only a text that changed.
 */
#include "programs/editor/DocumentFile.h"

#include "programs/editor/DocumentText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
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
    // A negative fd, as open returns on failure, is held but never closed.
    explicit CFileHandle(int fd) : m_fd(fd) {}
    ~CFileHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CFileHandle(const CFileHandle&) = delete;
    CFileHandle& operator=(const CFileHandle&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

bool ReadWholeFile(const std::string& path, std::string& text, std::string& error)
{
    // O_CLOEXEC keeps the descriptor out of any program this process later starts.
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
            // A read cut short by a signal before any data arrived is simply retried.
            if (errno == EINTR)
                continue;
            error = Reason("Cannot read", path, errno);
            return false;
        }
        if (got == 0)
            break;
        content.append(buffer, static_cast<size_t>(got));
    }
    // text is assigned only on success; on failure it keeps what the caller had.
    text = std::move(content);
    return true;
}

LineEndOutcome NormaliseFileLineEnds(const std::string& path, std::string& text, std::string& error,
                                     std::string& writeError)
{
    std::string original;
    if (!ReadWholeFile(path, original, error))
        return LineEndOutcome::Unreadable;
    // "All Files" lets a library or an archive be chosen: its bytes that
    // look like line ends are not, and converting them would ruin it.
    if (!IsText(original))
        return LineEndOutcome::NotText;
    text = NormaliseLineEnds(original);
    // An unchanged file is not rewritten, and a failed write still ends in Converted, its reason
    // left in writeError.
    if (text != original)
        ReplaceFileContent(path, text, writeError);
    return LineEndOutcome::Converted;
}
