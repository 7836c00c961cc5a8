// A tiny controller for tests: serves the wire protocol on a loopback TCP
// port, a local socket or a pseudo-terminal, one connection at a time, and
// answers each request as the test's handler says.
#ifndef TESTS_VEK_FAKECONTROLLER_H
#define TESTS_VEK_FAKECONTROLLER_H

#include "vek/wire/Frame.h"
#include "vek/wire/FrameStream.h"
#include "vek/wire/UniqueFd.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vektest {

struct FakeResponse
{
    enum class Action
    {
        kSend,   // send `frames` (MESSAGE frames, then the reply)
        kIgnore, // say nothing: the client times out
        kDrop,   // close the connection
    };
    std::vector<vek::wire::Frame> frames;
    Action action = Action::kSend;
    // A slow or stalling peer: the bytes of `frames` go out in pieces of
    // this size with `pieceGap` between them (0: all at once), and stop
    // after `sendAtMost` bytes.
    std::size_t pieceSize = 0;
    std::chrono::milliseconds pieceGap{0};
    std::size_t sendAtMost = std::string::npos;
};

using FakeHandler = std::function<FakeResponse(const vek::wire::Frame& request)>;

class CFakeController
{
public:
    enum class Transport
    {
        kTcp,
        kLocalSocket,
        kPseudoTerminal,
    };

    explicit CFakeController(Transport transport = Transport::kTcp);
    ~CFakeController();
    CFakeController(const CFakeController&) = delete;
    CFakeController& operator=(const CFakeController&) = delete;

    // Replaces how requests other than HELLO are answered (default: a
    // COMMAND is answered with "echo:" and its text, anything else with an
    // empty reply).
    void SetHandler(FakeHandler handler);
    // How HELLO is answered (default: a HELLO reply).
    void SetHelloHandler(FakeHandler handler);

    int Port() const { return m_port; }
    // The local socket's path or the pseudo-terminal's device.
    const std::string& Path() const { return m_path; }
    int Connections() const { return m_connections.load(); }
    // Requests (HELLO included) whose response has been sent in full.
    int Answered() const { return m_answered.load(); }
    // Every request other than HELLO, in order.
    std::vector<vek::wire::Frame> Requests() const;

    // Held while a handler runs: state that handlers write is read under it.
    std::unique_lock<std::mutex> Lock() const { return std::unique_lock(m_mutex); }

    static FakeResponse Reply(const vek::wire::Frame& request, std::string payload = {}, int status = 0);

private:
    void ListenTcp();
    void ListenLocal();
    void OpenPseudoTerminal();
    void AcceptLoop();
    void ServePseudoTerminal();
    // Serves one connection until it closes or the controller stops.
    void Serve(int fd);
    bool Answer(vek::wire::CFrameStream& stream, const vek::wire::Frame& request);
    bool SendInPieces(int fd, const FakeResponse& response);

    vek::wire::CUniqueFd m_listen;
    int m_port = 0;
    std::string m_path;
    std::string m_directory;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::atomic<int> m_answered{0};
    mutable std::mutex m_mutex;
    FakeHandler m_handler;
    FakeHandler m_helloHandler;
    std::vector<vek::wire::Frame> m_requests;
    std::thread m_thread;
};

} // namespace vektest

#endif
