#pragma once

#include <QObject>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <sys/types.h>

class QSocketNotifier;

// One running VerUda per user. The first process holds an advisory lock on a
// lock file (the kernel drops it when the process ends, however it ends) and
// writes its pid there; it listens on a local socket beside it, through which
// a later start asks it to show its window or to quit. Paths are given, so
// tests run a first and a second instance side by side in one process.
class CSingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Role
    {
        Primary,   // this process holds the lock: it is the running instance
        Secondary, // another process holds it
        Failed,    // the lock could not be tried (LastError says why)
    };

    enum class Request
    {
        Show, // show the window maximised and bring it to the front
        Quit, // end the process
    };

    CSingleInstance(std::string lockPath, std::string socketPath, QObject* parent = nullptr);
    ~CSingleInstance() override;
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    // In $XDG_RUNTIME_DIR when it is set, else in /tmp with the user id in the name.
    static std::string DefaultLockPath();
    static std::string DefaultSocketPath();

    // Tries the lock once. Primary: the pid is written and requests are
    // served from the event loop of this object's thread (a socket that
    // cannot listen leaves the role Primary; LastError tells why). Failed,
    // too, for a lock file that is not a regular file of this user closed
    // to everyone else.
    Role Acquire();
    Role GetRole() const { return m_role; }
    const std::string& LastError() const { return m_lastError; }

    // Secondary: the pid the running instance wrote into the lock file; 0
    // when it cannot be read.
    pid_t PrimaryPid() const;

    // Secondary: connects to the running instance, trying again while it is
    // still starting, for up to `patience`. A socket served by another user
    // is refused.
    bool Connect(std::chrono::milliseconds patience);
    // Secondary, once connected: sends the request and waits up to `timeout`
    // for the running instance to acknowledge it. One request per connection.
    bool Send(Request request, std::chrono::milliseconds timeout);

signals:
    void showRequested();
    void quitRequested();

private:
    struct Client;

    void Listen();
    void OnConnectionPending();
    void OnClientReadable(int fd);
    void DropClient(int fd);
    void Fail(const std::string& what, int error);

    std::string m_lockPath;
    std::string m_socketPath;
    Role m_role = Role::Failed;
    std::string m_lastError;
    int m_lockFd = -1;
    int m_serverFd = -1;
    int m_clientFd = -1; // the secondary's connection
    QSocketNotifier* m_serverNotifier = nullptr;
    std::map<int, std::unique_ptr<Client>> m_clients;
};
