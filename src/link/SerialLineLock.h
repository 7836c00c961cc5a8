#pragma once

#include <mutex>
#include <string>

// Serialises traffic on a serial line between all threads of all processes of
// the user: an in-process mutex (an advisory file lock does not exclude two
// threads that share its descriptor) and an exclusive flock on a lock file.
// The kernel drops the file lock when its holder dies, so a crashed process
// never leaves the line locked. When the lock file cannot be opened the lock
// still serialises this process's threads.
// Meets BasicLockable, for std::lock_guard.
class CSerialLineLock
{
public:
    // "$XDG_RUNTIME_DIR/ZylVekMutex.lock", or "/tmp/ZylVekMutex-<uid>.lock"
    // when the user has no runtime folder.
    static std::string DefaultPath();

    explicit CSerialLineLock(std::string path = DefaultPath());
    ~CSerialLineLock();
    CSerialLineLock(const CSerialLineLock&) = delete;
    CSerialLineLock& operator=(const CSerialLineLock&) = delete;

    // Waits without a time limit.
    void lock();
    void unlock();

    const std::string& Path() const { return m_path; }
    // False when only this process's threads are serialised.
    bool IsCrossProcess() const { return m_fd >= 0; }

private:
    std::string m_path;
    int m_fd = -1;
    std::mutex m_threads;
};
