/*
 * Tests CSingleInstance, which uses a lock file to decide whether a process is the primary
 * instance or a secondary one, and lets a secondary pass a Show or Quit request to the primary
 * over a local socket. Each test gets its own temporary folder, so the lock and socket paths of
 * one test never meet those of another. The usual order of calls is Acquire, then, for a
 * secondary, Connect followed by one Send per connection. PrimaryInThread supplies a primary that
 * serves requests and counts them in its shows and quits counters, which WaitFor polls. The
 * remaining tests cover failure cases: an unreachable or silent primary, lock files that others
 * could open, a socket served by another user, junk requests, and the per-user default paths.
 */
#include "app/core/SingleInstance.h"

#include "app/core/PrimaryInThread.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <csignal>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Role = CSingleInstance::Role;
using Request = CSingleInstance::Request;

// Every CSingleInstance built from LockPath and SocketPath within one test contends for the same
// lock and socket, because both files sit side by side in the fixture's own folder.
class SingleInstanceTest : public ::testing::Test
{
protected:
    std::string Path(const char* name) const { return QDir(m_folder.path()).filePath(name).toStdString(); }
    std::string LockPath() const { return Path("veruda.lock"); }
    std::string SocketPath() const { return Path("veruda.sock"); }

    // Polls every 10 ms for at most 200 rounds, which gives the primary about two seconds. It
    // returns whether the counter equals the value exactly, so a counter that overshoots also
    // fails.
    static bool WaitFor(const std::atomic<int>& counter, int value)
    {
        for (int i = 0; i < 200 && counter.load() != value; ++i)
            QThread::msleep(10);
        return counter.load() == value;
    }

    // Removed together with its contents when the fixture is destroyed, which happens after the
    // instances local to the test body are gone.
    QTemporaryDir m_folder;
};

TEST_F(SingleInstanceTest, FirstHoldsTheLockAndWritesItsPidLaterOnesFindIt)
{
    CSingleInstance first(LockPath(), SocketPath());
    ASSERT_EQ(first.Acquire(), Role::Primary) << first.LastError();
    // The primary is expected to write its pid as text into the lock file; this is what later
    // instances report through PrimaryPid.
    std::ifstream lockFile(LockPath());
    pid_t written = 0;
    lockFile >> written;
    EXPECT_EQ(written, ::getpid());

    // The later instances live in this same process and must still come out Secondary, reporting
    // this process's own pid as the primary's.
    CSingleInstance second(LockPath(), SocketPath());
    EXPECT_EQ(second.Acquire(), Role::Secondary);
    EXPECT_EQ(second.PrimaryPid(), ::getpid());
    CSingleInstance third(LockPath(), SocketPath());
    EXPECT_EQ(third.Acquire(), Role::Secondary);
}

// Leaving the inner scope destroys the first instance, and the lock must then be free again. The
// plain file later written at the socket path must not stop the next primary from listening there.
TEST_F(SingleInstanceTest, LockIsFreeAgainOnceTheFirstHasGoneAndItsSocketIsReplaced)
{
    {
        CSingleInstance first(LockPath(), SocketPath());
        ASSERT_EQ(first.Acquire(), Role::Primary);
    }
    // A socket file left behind, as by a process that was killed.
    std::ofstream(SocketPath()) << "stale";
    // The new primary must take the lock and serve on the same socket path. A secondary's Show
    // reaching its shows counter proves that it does.
    PrimaryInThread next(LockPath(), SocketPath());
    ASSERT_EQ(next.GetRole(), Role::Primary);
    CSingleInstance later(LockPath(), SocketPath());
    ASSERT_EQ(later.Acquire(), Role::Secondary);
    ASSERT_TRUE(later.Connect(1s)) << later.LastError();
    EXPECT_TRUE(later.Send(Request::Show, 2s)) << later.LastError();
    EXPECT_TRUE(WaitFor(next.shows, 1));
}

TEST_F(SingleInstanceTest, SecondStartAsksTheFirstToShowOrToQuit)
{
    PrimaryInThread first(LockPath(), SocketPath());
    ASSERT_EQ(first.GetRole(), Role::Primary);

    CSingleInstance second(LockPath(), SocketPath());
    ASSERT_EQ(second.Acquire(), Role::Secondary);
    // Connect opens one connection, and Send delivers a single request over it. Send is expected
    // to report success only once the primary has taken the request.
    ASSERT_TRUE(second.Connect(1s)) << second.LastError();
    EXPECT_TRUE(second.Send(Request::Show, 2s)) << second.LastError();
    EXPECT_TRUE(WaitFor(first.shows, 1));
    EXPECT_EQ(first.quits.load(), 0);
    // One request per connection.
    EXPECT_FALSE(second.Send(Request::Quit, 100ms));

    // A fresh Connect is what allows the second request. The Quit is then counted while the shows
    // counter stays at 1, so neither request was delivered twice.
    ASSERT_TRUE(second.Connect(1s));
    EXPECT_TRUE(second.Send(Request::Quit, 2s));
    EXPECT_TRUE(WaitFor(first.quits, 1));
    EXPECT_EQ(first.shows.load(), 1);
}

TEST_F(SingleInstanceTest, FirstThatDoesNotAnswerMakesTheRequestFailInTime)
{
    // Holds the lock and listens, but its thread never runs the event loop.
    CSingleInstance stuck(LockPath(), SocketPath());
    // The socket is listening, so Connect can still succeed, but nothing ever answers.
    ASSERT_EQ(stuck.Acquire(), Role::Primary);
    CSingleInstance second(LockPath(), SocketPath());
    ASSERT_EQ(second.Acquire(), Role::Secondary);
    ASSERT_TRUE(second.Connect(1s));
    const auto start = std::chrono::steady_clock::now();
    // Send must give up after roughly its 300 ms timeout, checked loosely against 2 s, and say in
    // LastError that the primary did not answer.
    EXPECT_FALSE(second.Send(Request::Quit, 300ms));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_NE(second.LastError().find("did not answer"), std::string::npos);
}

TEST_F(SingleInstanceTest, FirstWithoutSocketCannotBeReached)
{
    // The lock is held by a first instance that never listened.
    CSingleInstance first(LockPath(), Path("missing/veruda.sock"));
    // The socket's folder does not exist, so this instance gets the lock but cannot listen. It
    // stays Primary and records the reason in LastError.
    ASSERT_EQ(first.Acquire(), Role::Primary);
    EXPECT_FALSE(first.LastError().empty());

    CSingleInstance second(LockPath(), SocketPath());
    ASSERT_EQ(second.Acquire(), Role::Secondary);
    const auto start = std::chrono::steady_clock::now();
    // Connect must fail within about its 200 ms instead of hanging, and the error must name the
    // socket path it tried.
    EXPECT_FALSE(second.Connect(200ms));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_NE(second.LastError().find(SocketPath()), std::string::npos);
}

TEST_F(SingleInstanceTest, LockThatCannotBeMadeFailsWithItsReason)
{
    CSingleInstance instance(Path("no/such/folder/veruda.lock"), SocketPath());
    // The lock file cannot be created in a missing folder. The result is Failed, the message names
    // the path, no primary pid is known, and Connect fails even with a zero timeout.
    EXPECT_EQ(instance.Acquire(), Role::Failed);
    EXPECT_NE(instance.LastError().find("no/such/folder/veruda.lock"), std::string::npos);
    EXPECT_EQ(instance.PrimaryPid(), 0);
    EXPECT_FALSE(instance.Connect(0ms));
}

TEST_F(SingleInstanceTest, LockFileOthersCouldOpenIsRefusedAndLeftAsItWas)
{
    // Anyone who can open the file can hold the lock for ever and so keep
    // every later start out, or answer in our place.
    struct Case
    {
        const char* name;
        std::function<bool(const std::string&)> make;
    };
    // Writes a pid-like line into a regular file and then applies the given mode. It returns false
    // when chmod fails, so a case is never run on a file that was not set up as intended.
    const auto plainFile = [](const std::string& path, mode_t mode) {
        std::ofstream(path) << "4242\n";
        return ::chmod(path.c_str(), mode) == 0;
    };
    // Mode 0640 opens the file to the group, 0604 lets others read it and 0602 lets others write
    // it. The pipe is private to its owner yet must be refused with the same message.
    const Case cases[] = {
        {"readable by the group", [&](const std::string& p) { return plainFile(p, 0640); }},
        {"readable by everyone", [&](const std::string& p) { return plainFile(p, 0604); }},
        {"writable by everyone", [&](const std::string& p) { return plainFile(p, 0602); }},
        {"a pipe", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink(LockPath().c_str());
        // The unlink just before removes whatever the previous case left behind, so each case
        // starts with nothing at the lock path.
        ASSERT_TRUE(c.make(LockPath()));
        CSingleInstance instance(LockPath(), SocketPath());
        EXPECT_EQ(instance.Acquire(), Role::Failed);
        EXPECT_NE(instance.LastError().find(LockPath()), std::string::npos) << instance.LastError();
        EXPECT_NE(instance.LastError().find("another user or others may open it"), std::string::npos);
        // A refused instance must not have created the socket, so nobody is listening for
        // requests.
        EXPECT_FALSE(QFile::exists(QString::fromStdString(SocketPath()))) << "nobody is served";
    }
    ::unlink(LockPath().c_str());
    // A readable file is rebuilt to check that refusing it leaves its contents alone: Acquire must
    // not replace the line with this process's pid.
    std::ofstream(LockPath()) << "4242\n";
    ::chmod(LockPath().c_str(), 0604);
    CSingleInstance refused(LockPath(), SocketPath());
    ASSERT_EQ(refused.Acquire(), Role::Failed);
    std::string text;
    std::getline(std::ifstream(LockPath()), text);
    EXPECT_EQ(text, "4242") << "no pid written into a file others may read";
    // The user's own file, closed to others, is taken as before.
    ASSERT_EQ(::chmod(LockPath().c_str(), 0600), 0);
    CSingleInstance own(LockPath(), SocketPath());
    EXPECT_EQ(own.Acquire(), Role::Primary);
}

TEST_F(SingleInstanceTest, LockFileOfAnotherUserIsRefusedEvenThoughItCanBeOpened)
{
    // Only root can give a file to another uid, so any other user skips the test.
    if (::getuid() != 0)
        GTEST_SKIP() << "giving the file to another user needs the administrator";
    std::ofstream(LockPath()) << "4242\n";
    ASSERT_EQ(::chmod(LockPath().c_str(), 0600), 0);
    // The file goes to uid and gid 65534, which differ from root's 0. Mode 0600 gives nobody else
    // access, so ownership is the only ground left for refusing it.
    ASSERT_EQ(::chown(LockPath().c_str(), 65534, 65534), 0);
    CSingleInstance instance(LockPath(), SocketPath());
    EXPECT_EQ(instance.Acquire(), Role::Failed);
    EXPECT_NE(instance.LastError().find(LockPath()), std::string::npos) << instance.LastError();
}

TEST_F(SingleInstanceTest, SocketServedByAnotherUserIsNotAskedAnything)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "serving as another user needs the administrator";
    // The lock is ours, but the socket beside it was made by a stranger who
    // answers every request as our instance would.
    CSingleInstance first(LockPath(), Path("missing/veruda.sock"));
    // The primary cannot listen because its socket folder is missing, which leaves SocketPath free
    // for the forked child to serve.
    ASSERT_EQ(first.Acquire(), Role::Primary);
    const pid_t stranger = ::fork();
    // The child binds as root, drops to uid and gid 65534 before listen, and answers any request
    // with "ok".
    if (stranger == 0) {
        const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", SocketPath().c_str());
        // The credentials a client sees are those of listen().
        if (server < 0 || ::bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
            ::setgid(65534) != 0 || ::setuid(65534) != 0 || ::listen(server, 4) != 0)
            ::_exit(2);
        // Loops for ever; only the parent's SIGKILL ends the child.
        for (;;) {
            const int client = ::accept(server, nullptr, nullptr);
            char request[16];
            if (client >= 0 && ::recv(client, request, sizeof(request), 0) > 0)
                ::send(client, "ok\n", 3, MSG_NOSIGNAL);
            ::close(client);
        }
    }
    ASSERT_GT(stranger, 0);
    // Waits up to 100 rounds of 10 ms for the child's bind to create the socket file.
    for (int i = 0; i < 100 && !QFile::exists(QString::fromStdString(SocketPath())); ++i)
        QThread::msleep(10);

    CSingleInstance second(LockPath(), SocketPath());
    ASSERT_EQ(second.Acquire(), Role::Secondary);
    const bool connected = second.Connect(500ms);
    // Send is tried only if Connect succeeded, so sent stays false whenever Connect refuses the
    // peer.
    const bool sent = connected && second.Send(Request::Quit, 500ms);
    // The error is read and the child is killed and reaped before any check, so the serving child
    // never outlives the test body.
    const std::string error = second.LastError();
    ::kill(stranger, SIGKILL);
    ::waitpid(stranger, nullptr, 0);
    EXPECT_FALSE(connected);
    EXPECT_FALSE(sent) << "the stranger took the request";
    EXPECT_NE(error.find("another user"), std::string::npos) << error;
}

TEST_F(SingleInstanceTest, UnknownRequestsAreDroppedWithoutEffect)
{
    PrimaryInThread first(LockPath(), SocketPath());
    ASSERT_EQ(first.GetRole(), Role::Primary);
    // The three payloads are an unknown word, two known words run together, and 64 bytes with no
    // newline. Each goes over a raw socket, and each must end with the connection closed and no
    // reply.
    for (const std::string& junk :
         {std::string("hello\n"), std::string("showquit\n"), std::string(64, 'x')}) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", SocketPath().c_str());
        ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        ASSERT_EQ(::send(fd, junk.data(), junk.size(), MSG_NOSIGNAL), static_cast<ssize_t>(junk.size()));
        char answer[8] = {};
        EXPECT_LE(::recv(fd, answer, sizeof(answer), 0), 0) << junk; // closed without an answer
        ::close(fd);
    }
    // The first still serves proper requests afterwards.
    CSingleInstance second(LockPath(), SocketPath());
    // The primary must still count a proper Show and no Quit, which shows that none of the junk
    // was taken as a request.
    ASSERT_EQ(second.Acquire(), Role::Secondary);
    ASSERT_TRUE(second.Connect(1s));
    EXPECT_TRUE(second.Send(Request::Show, 2s));
    EXPECT_TRUE(WaitFor(first.shows, 1));
    EXPECT_EQ(first.quits.load(), 0);
}

TEST(SingleInstanceDefaults, PathsArePerUser)
{
    const std::string lock = CSingleInstance::DefaultLockPath();
    const std::string socket = CSingleInstance::DefaultSocketPath();
    EXPECT_NE(lock, socket);
    // A lock path under /tmp must contain this user's uid, so different users never share one
    // lock.
    if (lock.rfind("/tmp/", 0) == 0) {
        EXPECT_NE(lock.find(std::to_string(::getuid())), std::string::npos);
    }
    // The socket path must be strictly shorter than sun_path, leaving room for the terminating
    // null.
    EXPECT_LT(socket.size(), sizeof(sockaddr_un{}.sun_path));
}

} // namespace
