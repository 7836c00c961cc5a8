// The baseline of the link benchmarks: a plain loopback TCP echo that sends
// back whatever it gets, with nothing of the protocol on either side.
#ifndef BENCH_LOOPBACKECHO_H
#define BENCH_LOOPBACKECHO_H

#include "vek/wire/UniqueFd.h"

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

namespace vekbench {

class CLoopbackEcho
{
public:
    CLoopbackEcho();
    ~CLoopbackEcho();
    CLoopbackEcho(const CLoopbackEcho&) = delete;
    CLoopbackEcho& operator=(const CLoopbackEcho&) = delete;

    // Connects a client to the echo; false when that failed.
    bool Connect();
    // Sends `bytes` and waits until as many came back.
    bool RoundTrip(const std::string& bytes, std::size_t replySize);

private:
    void Serve();

    vek::wire::CUniqueFd m_listen;
    vek::wire::CUniqueFd m_client;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::string m_buffer;
};

} // namespace vekbench

#endif
