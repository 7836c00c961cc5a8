/*
 * Runs one client connection. Serve reads request frames through its own decoder in waits of at
 * most kReadSlice, so the stop flag and the socket's idle and stalled-frame limits are checked
 * between waits. Handle sends each whole frame to a handler by op; the handler calls the shared
 * controller inside With and writes a reply through the frame stream. Upload and download state
 * (active flags, size, name, buffers) lasts across frames until ForgetTransfers clears it on a new
 * begin, an error or an end. A failed write gives Close, which ends a socket but only resets the
 * decoder on the terminal.
 */
#include "sim/ConnectionHandler.h"

#include "vek/vek.h"
#include "vek/wire/Payload.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <poll.h>
#include <string_view>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace sim {
namespace {

using namespace std::chrono_literals;
using vek::wire::StreamStatus;

// How long one read waits before looking at the stop flag again.
constexpr auto kReadSlice = 250ms;
// A client that does not take a reply within this time is given up.
constexpr auto kWriteTimeout = 5000ms;
// On the terminal, bytes of a frame that stop coming for this long belong to
// a client that went away.
constexpr auto kTerminalStaleFrame = 2000ms;
// A header with a flag bit the protocol does not know: every decoder refuses it.
constexpr std::uint8_t kUnknownFlag = 0x80;

} // namespace

// The read buffer holds one largest chunk plus a frame header, so one read can take a whole chunk
// frame. The generator is seeded once per handler and is used only to garble replies.
CConnectionHandler::CConnectionHandler(int fd, TransportKind transport, CSharedController& controller,
                                       const FaultOptions& faults, const std::atomic<bool>& stopping,
                                       const ConnectionLimits& limits)
    : m_fd(fd), m_transport(transport), m_controller(controller), m_faults(faults), m_stopping(stopping),
      m_limits(limits), m_stream(fd), m_readBuffer(vek::wire::kChunk + vek::wire::kHeaderSize, '\0'),
      m_random(std::random_device{}())
{
}

void CConnectionHandler::Serve()
{
    // Idleness is measured from here, so a socket that never sends anything is still timed.
    Clock::time_point lastActivity = Clock::now();
    while (!m_stopping.load()) {
        Frame request;
        bool received = false;
        StreamStatus status = ReadRequest(request, received);
        if (received) {
            lastActivity = Clock::now();
        }
        // A timeout means no whole frame yet. A socket is checked against its limits. The terminal
        // drops a half-read frame after kTerminalStaleFrame of silence, so a new client's bytes
        // are not joined to it.
        if (status == StreamStatus::kTimeout) {
            if (m_transport == TransportKind::Socket && OverLimits(lastActivity)) {
                return;
            }
            if (m_transport == TransportKind::Terminal && m_decoder.HasPartialFrame() &&
                Clock::now() - lastActivity >= kTerminalStaleFrame) {
                m_decoder.Reset();
            }
            continue;
        }
        if (status == StreamStatus::kOk) {
            Outcome outcome = Handle(request);
            // Time spent on the request (a long download, a delay fault) is not idleness.
            lastActivity = Clock::now();
            if (outcome == Outcome::Keep) {
                continue;
            }
            // Close comes from a failed write or the drop fault. A socket ends here, while the
            // terminal discards partly decoded input and keeps serving.
            if (m_transport == TransportKind::Socket) {
                return;
            }
            m_decoder.Reset();
            continue;
        }
        // The statuses left are kClosed, kIoError and kProtocol. Only a protocol error is logged,
        // with the decoder's error name.
        if (m_transport == TransportKind::Socket) {
            if (status == StreamStatus::kProtocol) {
                Log(std::string("connection closed: malformed frame (") +
                    vek::wire::DecodeErrorName(m_decoder.Error()) + ")");
            }
            return;
        }
        // The terminal stays: drop what was read and start again with the next frame.
        m_decoder.Reset();
        ::tcflush(m_fd, TCIFLUSH);
        // Transfer state of the client that went away is dropped, so the next client on the
        // terminal cannot continue or finish it.
        ForgetTransfers();
        // After a closed or failed read the loop pauses for 50 ms before reading again; after a
        // protocol error it reads again at once.
        if (status != StreamStatus::kProtocol) {
            std::this_thread::sleep_for(50ms);
        }
    }
}

StreamStatus CConnectionHandler::ReadRequest(Frame& request, bool& received)
{
    received = false;
    // Frames already decoded by an earlier read are served first without waiting, since one read
    // can carry several frames.
    if (auto frame = m_decoder.Next()) {
        request = std::move(*frame);
        return StreamStatus::kOk;
    }
    pollfd entry{m_fd, POLLIN, 0};
    // A signal interrupting poll counts as a timeout, so the loop simply checks the stop flag
    // again.
    int ready = ::poll(&entry, 1, static_cast<int>(kReadSlice.count()));
    if (ready == 0 || (ready < 0 && errno == EINTR)) {
        return StreamStatus::kTimeout;
    }
    if (ready < 0) {
        return StreamStatus::kIoError;
    }
    ssize_t got = ::read(m_fd, m_readBuffer.data(), m_readBuffer.size());
    // End of input in the middle of a frame is an I/O error; at a frame boundary it is a clean
    // close.
    if (got == 0) {
        return m_decoder.HasPartialFrame() ? StreamStatus::kIoError : StreamStatus::kClosed;
    }
    if (got < 0) {
        if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) {
            return StreamStatus::kTimeout;
        }
        // A reset by the peer counts as a close, like end of input.
        return errno == ECONNRESET ? StreamStatus::kClosed : StreamStatus::kIoError;
    }
    received = true;
    // Feed refuses bytes that cannot form a valid frame; the decoder keeps the error, which Serve
    // logs for a socket.
    if (!m_decoder.Feed(m_readBuffer.data(), static_cast<std::size_t>(got))) {
        return StreamStatus::kProtocol;
    }
    if (auto frame = m_decoder.Next()) {
        request = std::move(*frame);
        return StreamStatus::kOk;
    }
    // Bytes arrived but no frame is complete yet. This reports kTimeout with received set, so
    // Serve still counts the activity.
    return StreamStatus::kTimeout;
}

bool CConnectionHandler::OverLimits(Clock::time_point lastActivity)
{
    auto silent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastActivity);
    // The stalled-frame limit is checked first. For example, with frameMs 2000 and idleMs 60000, a
    // header that arrived 2.5 s ago with no body closes the connection, although it is far from
    // idle.
    if (m_decoder.HasPartialFrame() && silent.count() >= m_limits.frameMs) {
        Log("connection closed: a frame stopped arriving for " + std::to_string(silent.count()) + " ms");
        return true;
    }
    if (silent.count() >= m_limits.idleMs) {
        // Idle time is logged in whole seconds, rounded down: 61500 ms shows as 61 s.
        Log("connection closed: idle for " + std::to_string(silent.count() / 1000) + " s");
        return true;
    }
    return false;
}

CConnectionHandler::Outcome CConnectionHandler::Handle(const Frame& request)
{
    using namespace vek::wire;
    // Replies, message frames and unknown ops are answered with VEK_E_PROTOCOL instead of being
    // dispatched. The connection stays unless that write fails.
    if (request.IsReply() || request.op == kOpMessage || !IsKnownOp(request.op)) {
        return Reply(request.op, VEK_E_PROTOCOL);
    }
    // The delay fault applies to every request except hello.
    if (request.op != kOpHello) {
        DelayReply();
    }
    switch (request.op) {
    case kOpHello:
        return OnHello(request);
    case kOpCommand:
        return OnCommand(request);
    case kOpSendLine:
        return OnSendLine(request);
    case kOpDataDownloadBegin:
        return OnDataDownloadBegin(request);
    case kOpDataDownloadEnd:
        return OnDataDownloadEnd(request);
    case kOpDataUploadBegin:
        return OnDataUploadBegin(request);
    case kOpFileUploadBegin:
        return OnUploadBegin(request);
    case kOpFileUploadChunk:
        return OnUploadChunk(request);
    case kOpFileDownloadBegin:
        return OnDownloadBegin(request);
    case kOpFileDownloadChunk:
        return OnDownloadChunk(request);
    case kOpFileDownloadEnd:
        return OnDownloadEnd(request);
    case kOpIoRead:
        return OnIoRead(request);
    case kOpIoWrite:
        return OnIoWrite(request);
    default:
        return Reply(request.op, VEK_E_PROTOCOL);
    }
}

CConnectionHandler::Outcome CConnectionHandler::Reply(std::uint8_t op, std::int32_t status,
                                                      std::string payload)
{
    // Every reply is written with kWriteTimeout, and any stream status other than kOk becomes
    // Close.
    StreamStatus written =
        m_stream.Write(vek::wire::MakeReply(op, status, std::move(payload)), kWriteTimeout);
    return written == StreamStatus::kOk ? Outcome::Keep : Outcome::Close;
}

CConnectionHandler::Outcome CConnectionHandler::ReplyAfterMessages(std::uint8_t op, std::int32_t status,
                                                                   const Messages& messages)
{
    // Messages gathered during a download go out as separate frames, in order, before the final
    // reply. The first failed write closes the connection without sending the reply.
    for (const auto& [text, level] : messages) {
        if (m_stream.Write(vek::wire::MakeMessage(text, level), kWriteTimeout) != StreamStatus::kOk) {
            return Outcome::Close;
        }
    }
    return Reply(op, status);
}

CConnectionHandler::Outcome CConnectionHandler::OnHello(const Frame& request)
{
    std::string_view client(request.payload);
    // The client's self-description is logged cut to 100 characters, and the identification is
    // read inside the same With call.
    std::string identification = m_controller.With([&](CSimController& controller) {
        controller.LogEvent("client: " + std::string(client.substr(0, 100)));
        return controller.Identification();
    });
    return Reply(request.op, VEK_OK, std::move(identification));
}

CConnectionHandler::Outcome CConnectionHandler::OnCommand(const Frame& request)
{
    // The drop check comes before the command runs, so a dropped command never reaches the
    // controller.
    if (DropBeforeCommand()) {
        return Outcome::Close;
    }
    // m_reply is a member that keeps its memory between commands; it is passed to Execute for the
    // reply text.
    m_controller.With([&](CSimController& controller) { controller.Execute(request.payload, m_reply); });
    // Payload garbling overwrites every reply byte with random values and keeps VEK_OK. An empty
    // reply is first widened to 8 bytes so that there is something to garble.
    if (m_faults.garble == GarbleMode::Payload) {
        if (m_reply.empty()) {
            m_reply.resize(8);
        }
        for (char& c : m_reply) {
            c = static_cast<char>(m_random() & 0xFF);
        }
    } else if (m_faults.garble == GarbleMode::Header) {
        Frame broken = vek::wire::MakeReply(request.op, VEK_OK, m_reply);
        broken.flags |= kUnknownFlag;
        return m_stream.Write(broken, kWriteTimeout) == StreamStatus::kOk ? Outcome::Keep : Outcome::Close;
    }
    return Reply(request.op, VEK_OK, m_reply);
}

CConnectionHandler::Outcome CConnectionHandler::OnSendLine(const Frame& request)
{
    if (DropBeforeCommand()) {
        return Outcome::Close;
    }
    m_controller.With([&](CSimController& controller) { controller.SendLine(request.payload); });
    return Reply(request.op, VEK_OK);
}

CConnectionHandler::Outcome CConnectionHandler::OnDataDownloadBegin(const Frame& request)
{
    std::string_view payload(request.payload);
    std::uint64_t size = 0;
    // Earlier transfers are dropped before the payload is checked, so even a refused begin ends
    // them. The payload must be exactly one u64 size; any byte after it is a protocol error.
    ForgetTransfers();
    if (!vek::wire::TakeU64(payload, size) || !payload.empty()) {
        return Reply(request.op, VEK_E_PROTOCOL);
    }
    return BeginDownload(request.op, size, {}, true);
}

CConnectionHandler::Outcome CConnectionHandler::OnDataDownloadEnd(const Frame& request)
{
    // A data download ends only while a data download is active and exactly the announced size has
    // arrived. For example, 1000 announced and 999 received fails and drops the transfer.
    if (!m_downloadActive || !m_downloadIsData || m_download.size() != m_downloadSize) {
        ForgetTransfers();
        return Reply(request.op, VEK_E_PROTOCOL);
    }
    Messages messages;
    // Controller messages are collected during the call and sent after With returns.
    int status = m_controller.With([&](CSimController& controller) {
        return controller.DownloadData(m_download, [&messages](std::string_view text, int level) {
            messages.emplace_back(std::string(text), level);
        });
    });
    ForgetTransfers();
    return ReplyAfterMessages(request.op, status, messages);
}

CConnectionHandler::Outcome CConnectionHandler::OnDataUploadBegin(const Frame& request)
{
    std::string_view payload(request.payload);
    std::uint32_t kind = 0;
    // The memory of the previous data serves again: clients upload gathered
    // data again and again at much the same size, and fresh memory of
    // megabytes costs more to touch than the copy into it.
    std::string reused = std::move(m_upload);
    // ForgetTransfers clears and shrinks m_upload, which is why the buffer is moved out before the
    // call and moved back after it.
    ForgetTransfers();
    m_upload = std::move(reused);
    // Only the kind is read; any bytes after it are ignored.
    if (!vek::wire::TakeU32(payload, kind)) {
        ForgetTransfers();
        return Reply(request.op, VEK_E_PROTOCOL);
    }
    // The data is taken once, here: the chunks then read a fixed copy while
    // gathering goes on.
    int status =
        m_controller.With([&](CSimController& controller) { return controller.UploadData(kind, m_upload); });
    if (status != VEK_OK) {
        ForgetTransfers();
        return Reply(request.op, status);
    }
    // The reply carries the prepared size as a u64, and chunks are then requested by offset.
    m_uploadActive = true;
    m_uploadIsData = true;
    std::string size;
    vek::wire::AppendU64(size, m_upload.size());
    return Reply(request.op, VEK_OK, std::move(size));
}

CConnectionHandler::Outcome CConnectionHandler::OnUploadBegin(const Frame& request)
{
    std::string_view payload(request.payload);
    std::uint32_t kind = 0;
    // Earlier transfers are dropped first. Kinds listed in refusedUploads are refused before the
    // controller is asked.
    ForgetTransfers();
    if (!vek::wire::TakeU32(payload, kind)) {
        return Reply(request.op, VEK_E_PROTOCOL);
    }
    const auto& refused = m_faults.refusedUploads;
    if (std::find(refused.begin(), refused.end(), kind) != refused.end()) {
        return Reply(request.op, VEK_E_REFUSED);
    }
    int status =
        m_controller.With([&](CSimController& controller) { return controller.UploadFile(kind, m_upload); });
    if (status != VEK_OK) {
        // On failure only the buffer needs clearing, because the transfer flags were already reset
        // above.
        m_upload.clear();
        return Reply(request.op, status);
    }
    m_uploadActive = true;
    std::string size;
    vek::wire::AppendU64(size, m_upload.size());
    return Reply(request.op, VEK_OK, std::move(size));
}

CConnectionHandler::Outcome CConnectionHandler::OnUploadChunk(const Frame& request)
{
    std::string_view payload(request.payload);
    std::uint64_t offset = 0;
    std::uint32_t maximum = 0;
    // A chunk request carries an offset (u64) and a maximum (u32). It is served only while an
    // upload is active and does not end the upload, so the same data can be read again at any
    // offset.
    if (!m_uploadActive || !vek::wire::TakeU64(payload, offset) || !vek::wire::TakeU32(payload, maximum)) {
        return Reply(request.op, VEK_E_PROTOCOL);
    }
    // An offset equal to the size is allowed and sends an empty chunk.
    if (offset > m_upload.size()) {
        return Reply(request.op, VEK_E_ARG);
    }
    const std::uint32_t most = m_uploadIsData ? vek::wire::kDataChunk : vek::wire::kChunk;
    // The count is the smallest of the client's maximum, the chunk limit for the kind and the
    // bytes left. With 10000 bytes, offset 8192 and maximum 4096, at most 1808 bytes are sent.
    std::size_t count = std::min<std::uint64_t>({maximum, most, m_upload.size() - offset});
    const StreamStatus written = m_stream.Write(
        request.op, vek::wire::kFlagReply, VEK_OK,
        std::string_view(m_upload).substr(static_cast<std::size_t>(offset), count), kWriteTimeout);
    return written == StreamStatus::kOk ? Outcome::Keep : Outcome::Close;
}

CConnectionHandler::Outcome CConnectionHandler::OnDownloadBegin(const Frame& request)
{
    std::string_view payload(request.payload);
    std::uint64_t size = 0;
    ForgetTransfers();
    // A file download payload is the u64 size followed by the file name, which must be 1 to 255
    // bytes.
    if (!vek::wire::TakeU64(payload, size) || payload.empty() || payload.size() > 255) {
        return Reply(request.op, VEK_E_PROTOCOL);
    }
    return BeginDownload(request.op, size, payload, false);
}

CConnectionHandler::Outcome CConnectionHandler::BeginDownload(std::uint8_t op, std::uint64_t size,
                                                              std::string_view name, bool isData)
{
    // The upper limit is kMaxDownloadFile (64 MiB). The reserve is capped at kMaxPayload, so a
    // large announced size does not reserve all of its memory up front.
    if (size > kMaxDownloadFile) {
        return Reply(op, VEK_E_TOOBIG);
    }
    m_downloadActive = true;
    m_downloadIsData = isData;
    m_downloadSize = size;
    m_downloadName = std::string(name);
    m_download.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(size, vek::wire::kMaxPayload)));
    return Reply(op, VEK_OK);
}

CConnectionHandler::Outcome CConnectionHandler::OnDownloadChunk(const Frame& request)
{
    // The chunk limit depends on the kind of transfer. A chunk larger than that limit, or one that
    // would pass the announced size, aborts the whole transfer.
    const std::uint32_t most = m_downloadIsData ? vek::wire::kDataChunk : vek::wire::kChunk;
    if (!m_downloadActive || request.payload.size() > most ||
        m_download.size() + request.payload.size() > m_downloadSize) {
        ForgetTransfers();
        return Reply(request.op, VEK_E_PROTOCOL);
    }
    m_download += request.payload;
    return Reply(request.op, VEK_OK);
}

CConnectionHandler::Outcome CConnectionHandler::OnDownloadEnd(const Frame& request)
{
    // This ends a download the same way as a data download, but only when the transfer is a file.
    // The refuse fault then replies with a level-2 message and VEK_E_REFUSED without calling the
    // controller.
    if (!m_downloadActive || m_downloadIsData || m_download.size() != m_downloadSize) {
        ForgetTransfers();
        return Reply(request.op, VEK_E_PROTOCOL);
    }
    Messages messages;
    if (m_faults.refuseDownloads) {
        messages.emplace_back("download of " + m_downloadName + " refused on request", 2);
        ForgetTransfers();
        return ReplyAfterMessages(request.op, VEK_E_REFUSED, messages);
    }
    int status = m_controller.With([&](CSimController& controller) {
        return controller.DownloadFile(m_downloadName, m_download,
                                       [&messages](std::string_view text, int level) {
                                           messages.emplace_back(std::string(text), level);
                                       });
    });
    ForgetTransfers();
    return ReplyAfterMessages(request.op, status, messages);
}

CConnectionHandler::Outcome CConnectionHandler::OnIoRead(const Frame& request)
{
    std::string_view payload(request.payload);
    std::uint8_t word = 0;
    std::uint32_t group = 0;
    // The payload is a u8 word and then a u32 group, and any bytes after them are ignored. The
    // value is appended only on success, so an error reply has an empty payload.
    if (!vek::wire::TakeU8(payload, word) || !vek::wire::TakeU32(payload, group)) {
        return Reply(request.op, VEK_E_PROTOCOL);
    }
    std::uint32_t value = 0;
    int status =
        m_controller.With([&](CSimController& controller) { return controller.ReadIo(word, group, value); });
    std::string reply;
    if (status == VEK_OK) {
        vek::wire::AppendU32(reply, value);
    }
    return Reply(request.op, status, std::move(reply));
}

CConnectionHandler::Outcome CConnectionHandler::OnIoWrite(const Frame& request)
{
    std::string_view payload(request.payload);
    std::uint8_t word = 0;
    std::uint32_t group = 0;
    std::uint32_t value = 0;
    // A write adds a u32 value after the word and group.
    if (!vek::wire::TakeU8(payload, word) || !vek::wire::TakeU32(payload, group) ||
        !vek::wire::TakeU32(payload, value)) {
        return Reply(request.op, VEK_E_PROTOCOL);
    }
    int status =
        m_controller.With([&](CSimController& controller) { return controller.WriteIo(word, group, value); });
    return Reply(request.op, status);
}

bool CConnectionHandler::DropBeforeCommand()
{
    // With dropAfter N, the first N commands and send-lines run and the next one closes the
    // connection: with N = 3, the fourth closes it. A value of 0 turns the fault off.
    if (m_faults.dropAfter != 0 && m_commands >= m_faults.dropAfter) {
        Log("connection dropped after " + std::to_string(m_commands) + " commands (fault injection)");
        m_commands = 0; // the terminal stays; its next client counts afresh
        return true;
    }
    ++m_commands;
    return false;
}

void CConnectionHandler::DelayReply() const
{
    if (m_faults.delayMs > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(m_faults.delayMs));
    }
}

void CConnectionHandler::ForgetTransfers()
{
    m_uploadActive = false;
    m_uploadIsData = false;
    m_upload.clear();
    // shrink_to_fit gives back the memory of large transfers instead of only emptying the buffers.
    m_upload.shrink_to_fit();
    m_downloadActive = false;
    m_downloadIsData = false;
    m_downloadSize = 0;
    m_downloadName.clear();
    m_download.clear();
    m_download.shrink_to_fit();
}

void CConnectionHandler::Log(const std::string& text)
{
    // Log lines go through the shared controller's With, like every other access to the
    // controller.
    m_controller.With([&](CSimController& controller) { controller.LogEvent(text); });
}

} // namespace sim
