#include "link/SerialLineLock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr const char* kLockName = "ZylVekMutex";

void FileLockRetrying(int fd, int operation)
{
    while (::flock(fd, operation) != 0 && errno == EINTR) {
    }
}

} // namespace

std::string CSerialLineLock::DefaultPath()
{
    const char* runtimeDirectory = std::getenv("XDG_RUNTIME_DIR");
    if (runtimeDirectory != nullptr && runtimeDirectory[0] == '/')
        return std::string(runtimeDirectory) + "/" + kLockName + ".lock";
    return std::string("/tmp/") + kLockName + "-" + std::to_string(::getuid()) + ".lock";
}

CSerialLineLock::CSerialLineLock(std::string path) : m_path(std::move(path))
{
    // O_NOFOLLOW: in a shared folder such as /tmp a planted symbolic link must
    // not make us create or lock a file elsewhere.
    m_fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // A file someone else made there could be held by them for ever (every
    // serial exchange would then wait): only our own file is used; without
    // it the line is still serialised between this process's threads.
    struct stat info = {};
    if (m_fd >= 0 && (::fstat(m_fd, &info) != 0 || info.st_uid != ::getuid())) {
        ::close(m_fd);
        m_fd = -1;
    }
}

CSerialLineLock::~CSerialLineLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void CSerialLineLock::lock()
{
    m_threads.lock();
    if (m_fd >= 0)
        FileLockRetrying(m_fd, LOCK_EX);
}

void CSerialLineLock::unlock()
{
    if (m_fd >= 0)
        FileLockRetrying(m_fd, LOCK_UN);
    m_threads.unlock();
}
