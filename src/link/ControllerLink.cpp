/*
 * Wraps the controller library's entry table so that each public operation maps a library status
 * onto a bool or a value. Guarded operations first ask GuardOutcome, which settles offline or
 * closed links without calling the library. Otherwise Call invokes the entry point through a
 * member pointer, OnSerialLine serialises the exchange when the link is RS232, and Reported passes
 * the status to the call observer. The firmware version is cached once per process and shared by
 * every link. Reply buffers carry one more byte than the size the library is told, so they stay
 * NUL-terminated.
 */
#include "link/ControllerLink.h"

#include "app/base/DecimalText.h"
#include "link/ControllerQueries.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Stands for the library's answer when the library could not be loaded.
constexpr int kNoLibraryStatus = -1;
constexpr int kOk = VEK_OK;

// Commands on a serial line are spaced at least this far apart.
constexpr std::chrono::milliseconds kSerialLinePause{5};

// Returned by QueryAxisScale whenever the reply carries no arrow, including an empty reply offline
// or after a failure.
constexpr int32_t kDefaultAxisScale = 1000;

// The firmware date of the connected controller, shared by every link of the
// process; -1 until read. Read by workers while the interface thread may
// refresh it, hence atomic.
std::atomic<int32_t> g_firmwareVersion{-1};

// Internal reply buffers carry one byte more than the room the library is
// told about, so they stay NUL-terminated whatever the library writes.
template <size_t Room> using ReplyBuffer = std::array<char, Room + 1>;

// Whether a status says the controller answered (true), did not answer
// (false), or says nothing about the link (a local error: nullopt).
std::optional<bool> AnsweredByStatus(int status)
{
    // The switch decides which statuses count for link health. A refusal counts as an answer, so
    // an error reply from the controller keeps the link alive. Any status not listed yields
    // nullopt and is never reported.
    switch (status) {
    case VEK_OK:
    case VEK_E_REFUSED:
        return true;
    case VEK_E_NOT_OPEN:
    case VEK_E_CONNECT:
    case VEK_E_TIMEOUT:
    case VEK_E_IO:
    case VEK_E_PROTOCOL:
        return false;
    default:
        return std::nullopt;
    }
}

} // namespace

// m_api is initialised from m_library, which is declared before it, so the library is loaded by
// the time its entry table is read.
CControllerLink::CControllerLink(const std::string& libraryName, std::string serialLinePath)
    : m_serialLine(std::move(serialLinePath)), m_library(libraryName), m_api(m_library.EntryPoints())
{
}

CControllerLink::~CControllerLink() = default;

// A missing library gives kNoLibraryStatus (-1) without touching the table, so callers comparing
// with kOk see a failure.
template <typename Function, typename... Args>
int CControllerLink::Call(Function VekEntryPoints::*entry, Args... args) const
{
    if (m_api == nullptr)
        return kNoLibraryStatus;
    return (m_api->*entry)(args...);
}

// The lock is held across both the exchange and the pause, because the guard is released only on
// return. A thread waiting on the lock therefore starts at least 5 ms after the previous reply.
template <typename Exchange> int CControllerLink::OnSerialLine(Exchange exchange)
{
    if (CommType() != kCommRs232)
        return exchange();
    const std::lock_guard<CSerialLineLock> guard(m_serialLine);
    const int status = exchange();
    std::this_thread::sleep_for(kSerialLinePause);
    return status;
}

// Offline is checked before open, so an offline link succeeds even when it was never opened.
std::optional<bool> CControllerLink::GuardOutcome() const
{
    if (IsOffline())
        return true;
    if (!IsOpen())
        return false;
    return std::nullopt;
}

int CControllerLink::GetResponse(const char* command, char* reply, int32_t size) const
{
    return Reported(Call(&VekEntryPoints::vek_get_response, LinkNumber(), command, reply, size));
}

void CControllerLink::SetCallObserver(std::shared_ptr<ILinkCallObserver> observer)
{
    const std::lock_guard lock(m_callObserverMutex);
    m_callObserver = std::move(observer);
}

// The observer is copied under the mutex and called outside it. A concurrent SetCallObserver can
// therefore neither block on the callback nor destroy the observer mid-call.
int CControllerLink::Reported(int status) const
{
    std::shared_ptr<ILinkCallObserver> observer;
    {
        const std::lock_guard lock(m_callObserverMutex);
        observer = m_callObserver;
    }
    // Outcomes are dropped while closed or offline, matching the guard, which never calls the
    // library in those states.
    if (observer == nullptr || !IsOpen() || IsOffline())
        return status;
    if (const auto answered = AnsweredByStatus(status))
        observer->OnCallOutcome(*answered);
    return status;
}

std::string CControllerLink::LibraryVersion() const
{
    ReplyBuffer<kDefaultReplySize> text{};
    if (Call(&VekEntryPoints::vek_get_version, LinkNumber(), text.data(),
             static_cast<int32_t>(kDefaultReplySize)) != kOk)
        return {};
    return text.data();
}

bool CControllerLink::Configure(int32_t linkNumber, int32_t commType, int32_t port,
                                std::string_view paramText)
{
    // The check comes before any store, so a refused text leaves every parameter unchanged.
    if (paramText.size() > kMaxParamTextLength)
        return false;
    m_linkNumber.store(linkNumber, std::memory_order_relaxed);
    m_commType.store(commType, std::memory_order_relaxed);
    m_port.store(port, std::memory_order_relaxed);
    // Zeroing first supplies the terminator that string_view::copy does not write. Because at most
    // 49 characters are copied, the last byte always stays zero.
    std::memset(m_paramText, 0, sizeof m_paramText);
    paramText.copy(m_paramText, kMaxParamTextLength);
    return Call(&VekEntryPoints::vek_config, linkNumber, commType, port,
                static_cast<const char*>(m_paramText)) == kOk;
}

bool CControllerLink::Open()
{
    // Offline never calls the library and leaves the open flag as it was.
    if (IsOffline())
        return IsOpen();
    m_open.store(Call(&VekEntryPoints::vek_open, LinkNumber()) == kOk, std::memory_order_relaxed);
    return IsOpen();
}

void CControllerLink::Close()
{
    // A closed link makes no library call, so Close may be repeated.
    if (!IsOpen())
        return;
    Call(&VekEntryPoints::vek_close, LinkNumber());
    m_open.store(false, std::memory_order_relaxed);
}

bool CControllerLink::Query(const char* command, char* reply, int32_t size)
{
    if (const auto decided = GuardOutcome())
        return *decided;
    return OnSerialLine([&] { return GetResponse(command, reply, size); }) == kOk;
}

bool CControllerLink::Query(const std::string& command, std::string& reply, size_t size)
{
    reply.clear();
    // Sizes beyond int32_t cannot be passed to the library, so they fail with reply left empty.
    if (size > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        return false;
    // One extra zeroed byte keeps the buffer terminated. Offline, nothing is written, so reply
    // ends up empty.
    std::vector<char> buffer(size + 1, '\0');
    const bool ok = Query(command.c_str(), buffer.data(), static_cast<int32_t>(size));
    reply.assign(buffer.data());
    return ok;
}

bool CControllerLink::Execute(const char* command)
{
    ReplyBuffer<kDefaultReplySize> reply{};
    return Query(command, reply.data(), static_cast<int32_t>(kDefaultReplySize));
}

bool CControllerLink::SendLine(const char* line)
{
    if (const auto decided = GuardOutcome())
        return *decided;
    // Not wrapped in OnSerialLine, so it is neither serialised nor paused, even on RS232.
    return Reported(Call(&VekEntryPoints::vek_send_line, LinkNumber(), line)) == kOk;
}

bool CControllerLink::DownloadData(const char* data, int32_t length, int32_t reserved1, int32_t reserved2)
{
    if (const auto decided = GuardOutcome())
        return *decided;
    return Reported(Call(&VekEntryPoints::vek_data_download, LinkNumber(), data, length, reserved1,
                         reserved2)) == kOk;
}

bool CControllerLink::UploadData(char** data, int32_t* length, int32_t kind, int32_t reserved1,
                                 int32_t reserved2)
{
    if (const auto decided = GuardOutcome())
        return *decided;
    // Reported runs inside the lock, so on RS232 the observer is told before the pause.
    return OnSerialLine([&] {
               return Reported(Call(&VekEntryPoints::vek_data_upload, LinkNumber(), data, length, kind,
                                    reserved1, reserved2));
           }) == kOk;
}

bool CControllerLink::DownloadFile(const char* path, vek_progress_cb progress, vek_message_cb message)
{
    if (const auto decided = GuardOutcome())
        return *decided;
    return Reported(Call(&VekEntryPoints::vek_file_download, LinkNumber(), path, progress, message)) == kOk;
}

bool CControllerLink::UploadFile(const char* path, int32_t kind, vek_progress_cb progress,
                                 vek_message_cb message)
{
    if (const auto decided = GuardOutcome())
        return *decided;
    return Reported(Call(&VekEntryPoints::vek_file_upload, LinkNumber(), path, kind, progress, message)) ==
           kOk;
}

bool CControllerLink::ReadGeneralInputs(uint32_t& word)
{
    if (const auto decided = GuardOutcome())
        return *decided;
    return Reported(Call(&VekEntryPoints::vek_gpin_read, LinkNumber(), 1, &word)) == kOk;
}

bool CControllerLink::ReadExtInputsLow32(uint32_t& word)
{
    // Calls the library directly: no guard and no observer report, so the status comes back
    // unchanged even offline.
    return Call(&VekEntryPoints::vek_l32exin_read, LinkNumber(), 1, &word) == kOk;
}

bool CControllerLink::ReadExtInputsHigh24(uint32_t& word)
{
    return Call(&VekEntryPoints::vek_h24exin_read, LinkNumber(), 1, &word) == kOk;
}

bool CControllerLink::ReadExtOutputsLow32(uint32_t& word)
{
    return Call(&VekEntryPoints::vek_l32exout_read, LinkNumber(), 1, &word) == kOk;
}

bool CControllerLink::ReadExtOutputsHigh24(uint32_t& word)
{
    return Call(&VekEntryPoints::vek_h24exout_read, LinkNumber(), 1, &word) == kOk;
}

bool CControllerLink::WriteExtOutputsLow32(uint32_t word)
{
    return Call(&VekEntryPoints::vek_l32exout_write, LinkNumber(), 1, word) == kOk;
}

bool CControllerLink::WriteExtOutputsHigh24(uint32_t word)
{
    return Call(&VekEntryPoints::vek_h24exout_write, LinkNumber(), 1, word) == kOk;
}

bool CControllerLink::ReadGeneralOutputs(uint32_t& word)
{
    ReplyBuffer<kDefaultReplySize> reply{};
    // Neither guarded nor serialised. The reply is parsed whatever the status, so a failed
    // exchange still overwrites word.
    const int status = GetResponse("*GPOUT1", reply.data(), static_cast<int32_t>(kDefaultReplySize));
    word = static_cast<uint32_t>(ReadDecimalLong(reply.data()));
    return status == kOk;
}

bool CControllerLink::WriteGeneralOutputs(uint32_t word)
{
    char command[32] = {};
    // The word goes out as a signed decimal, so a word with bit 31 set is sent as a negative
    // number; for example, 4294967295 becomes "*GPOUT1=-2147483648"... no, it becomes
    // "*GPOUT1=-1". The longest text, 19 characters, fits in 32 bytes.
    std::snprintf(command, sizeof command, "*GPOUT1=%d", static_cast<int32_t>(word));
    ReplyBuffer<kDefaultReplySize> reply{};
    return GetResponse(command, reply.data(), static_cast<int32_t>(kDefaultReplySize)) == kOk;
}

int32_t CControllerLink::QueryAxisScale(int32_t motor)
{
    ReplyBuffer<255> reply{};
    // The Query result is ignored. A failed or offline exchange leaves the buffer zeroed, which
    // has no arrow, so the result is 1000. A reply of "#2->2000X" gives 2000.
    Query(AxisScaleQuery(motor).c_str(), reply.data(), 255);
    return AxisScaleInReply(reply.data()).value_or(kDefaultAxisScale);
}

int32_t CControllerLink::GetFirmwareVersion(bool force)
{
    // The cache is read before the offline test, so offline it may return -1.
    const int32_t cached = g_firmwareVersion.load(std::memory_order_relaxed);
    if (IsOffline())
        return cached;
    if (cached > 0 && !force)
        return cached;
    ReplyBuffer<128> reply{};
    // On a serial line it waits its turn like a query: the status monitor
    // asks for it from its worker while the position monitor queries.
    OnSerialLine([&] { return GetResponse("ver", reply.data(), 128); });
    // Eight characters cover a YYYYMMDD date. For example, "VEK:20230621 rev" yields 20230621.
    const int32_t version = ReplyValueAfter(reply.data(), "VEK:", 8).value_or(0);
    g_firmwareVersion.store(version, std::memory_order_relaxed);
    return version;
}

bool CControllerLink::QueryPR(int32_t* value)
{
    ReplyBuffer<49> reply{};
    // Uses link number 1 rather than LinkNumber(), bypasses the guard and the serial lock, and
    // still reports its outcome. The library is told 49 bytes of a 50-byte buffer.
    Reported(Call(&VekEntryPoints::vek_get_response, 1, "PR", reply.data(), 49));
    return ReadProgramRunReply(reply.data(), value);
}
