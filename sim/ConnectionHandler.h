// Serves the wire protocol on one connection: reads request frames (with the
// wire code's hard limits), runs them against the shared controller and
// writes the replies. A malformed frame ends a socket connection; on the
// pseudo-terminal, which cannot be closed for one client, the handler drops
// what it has read and waits for the next frame. A socket connection also
// ends when it stays idle, or leaves a frame half sent, beyond its limits
// (ConnectionLimits), so that it gives back its place and its buffers.
#ifndef SIM_CONNECTIONHANDLER_H
#define SIM_CONNECTIONHANDLER_H

#include "sim/ServerOptions.h"
#include "sim/SharedController.h"
#include "vek/wire/Frame.h"
#include "vek/wire/FrameDecoder.h"
#include "vek/wire/FrameStream.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sim {

enum class TransportKind
{
    Socket,
    Terminal,
};

class CConnectionHandler
{
public:
    // A file or data download may announce at most this many bytes.
    static constexpr std::uint64_t kMaxDownloadFile = 64u << 20;

    CConnectionHandler(int fd, TransportKind transport, CSharedController& controller,
                       const FaultOptions& faults, const std::atomic<bool>& stopping,
                       const ConnectionLimits& limits = {});

    // Returns when the peer goes away, a socket peer breaks the protocol, a
    // fault drops the connection, or the server stops.
    void Serve();

private:
    using Frame = vek::wire::Frame;
    using Clock = std::chrono::steady_clock;
    using Messages = std::vector<std::pair<std::string, int>>;

    enum class Outcome
    {
        Keep,
        Close,
    };

    // One wait of at most a read slice: kOk with a whole request, kTimeout
    // without one; `received` tells whether any bytes came.
    vek::wire::StreamStatus ReadRequest(Frame& request, bool& received);
    // True when a socket connection has been silent or stalled for too long.
    bool OverLimits(Clock::time_point lastActivity);
    Outcome Handle(const Frame& request);
    Outcome Reply(std::uint8_t op, std::int32_t status, std::string payload = {});
    Outcome ReplyAfterMessages(std::uint8_t op, std::int32_t status, const Messages& messages);

    Outcome OnHello(const Frame& request);
    Outcome OnCommand(const Frame& request);
    Outcome OnSendLine(const Frame& request);
    Outcome OnDataDownloadBegin(const Frame& request);
    Outcome OnDataDownloadEnd(const Frame& request);
    Outcome OnDataUploadBegin(const Frame& request);
    // Starts taking a download of the announced size; `name` is empty for data.
    Outcome BeginDownload(std::uint8_t op, std::uint64_t size, std::string_view name, bool isData);
    Outcome OnUploadBegin(const Frame& request);
    Outcome OnUploadChunk(const Frame& request);
    Outcome OnDownloadBegin(const Frame& request);
    Outcome OnDownloadChunk(const Frame& request);
    Outcome OnDownloadEnd(const Frame& request);
    Outcome OnIoRead(const Frame& request);
    Outcome OnIoWrite(const Frame& request);

    // Counts a command; true when the drop fault says to stop here.
    bool DropBeforeCommand();
    void DelayReply() const;
    void ForgetTransfers();
    void Log(const std::string& text);

    int m_fd;
    TransportKind m_transport;
    CSharedController& m_controller;
    FaultOptions m_faults;
    const std::atomic<bool>& m_stopping;
    ConnectionLimits m_limits;
    // Writes go through the stream; reads through a decoder of our own, which
    // tells whether a frame is half in.
    vek::wire::CFrameStream m_stream;
    vek::wire::CFrameDecoder m_decoder;
    std::string m_readBuffer;
    std::mt19937 m_random;

    std::uint64_t m_commands = 0;
    std::string m_reply;

    bool m_uploadActive = false;
    // Data (in chunks of kDataChunk) rather than a file (kChunk).
    bool m_uploadIsData = false;
    std::string m_upload;

    bool m_downloadActive = false;
    // A data block (applied as text) rather than a named file.
    bool m_downloadIsData = false;
    std::uint64_t m_downloadSize = 0;
    std::string m_downloadName;
    std::string m_download;
};

} // namespace sim

#endif
