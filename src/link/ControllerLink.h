#pragma once

#include "link/LinkCallObserver.h"
#include "link/SerialLineLock.h"
#include "link/VekLibrary.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

// The application's one link to the controller. It keeps the communication
// parameters and the open and offline flags, calls the controller library and
// turns each library status into true (0) or false; it never shows a message.
//
// Guarded operations: offline, they succeed at once without traffic and leave
// the caller's buffers as they were; not open, they fail; otherwise they call
// the library. Offline mode keeps the whole interface usable without a
// controller.
//
// Library: the first link of the process loads it, the last frees it. After a
// failed load no entry point is called: every operation fails as if the
// library had answered with an error (Open and Configure return false, read
// words and versions read an empty reply, i.e. 0), except that offline mode
// still lets the guarded operations succeed. The application shows
// LibraryLoad().WarningText() under kLoadLibraryErrorTitle when it is not empty.
//
// Threads: the flags and the communication parameters are written from the
// user-interface thread only (Configure, Open, Close, the offline switches)
// and read by every thread; they are atomics so that workers read them
// without a data race; the parameter text stays on the user-interface thread.
// The process-wide firmware version cache is atomic for the same reason. Query and
// UploadData serialise on a serial line (communication type 0) across threads
// and processes, and pause 5 ms after each exchange; otherwise the library
// takes concurrent calls itself.
class CControllerLink
{
public:
    static constexpr int32_t kCommRs232 = VEK_COMM_RS232;
    static constexpr int32_t kCommTcp = VEK_COMM_TCP;
    static constexpr int32_t kCommPcie = VEK_COMM_PCIE;
    // The longest parameter text Configure takes; a longer one is refused.
    static constexpr size_t kMaxParamTextLength = 49;
    // Reply buffer size of Execute, ReadGeneralOutputs and WriteGeneralOutputs.
    static constexpr size_t kDefaultReplySize = 256;

    // libraryName: the library loaded when this is the first link of the
    // process (see CVekLibrary); serialLinePath: the lock file of the serial line.
    explicit CControllerLink(const std::string& libraryName = kDefaultVekLibraryName,
                             std::string serialLinePath = CSerialLineLock::DefaultPath());
    ~CControllerLink();
    CControllerLink(const CControllerLink&) = delete;
    CControllerLink& operator=(const CControllerLink&) = delete;

    const VekLoadResult& LibraryLoad() const { return m_library.LoadResult(); }
    bool IsLibraryLoaded() const { return m_api != nullptr; }
    // The library's own version text, asked for with this link's number;
    // empty when the library is not loaded or does not answer. Not guarded:
    // it is a question to the library, not to the controller.
    std::string LibraryVersion() const;

    // Stores the four parameters and configures the library with them; the
    // parameters stay stored when the library refuses them. A parameter text
    // longer than kMaxParamTextLength is refused: false, nothing stored,
    // nothing sent. Not guarded.
    bool Configure(int32_t linkNumber, int32_t commType, int32_t port, std::string_view paramText);
    int32_t LinkNumber() const { return m_linkNumber.load(std::memory_order_relaxed); }
    int32_t CommType() const { return m_commType.load(std::memory_order_relaxed); }
    int32_t Port() const { return m_port.load(std::memory_order_relaxed); }
    std::string ParamText() const { return m_paramText; }

    // Told the outcome of each exchange with the controller while the link is
    // open and online; null for none. Shared, so that a call in flight on a
    // worker keeps the observer it started with alive.
    void SetCallObserver(std::shared_ptr<ILinkCallObserver> observer);

    // Offline: returns the open flag unchanged; else opens and returns the result.
    bool Open();
    // Closes when open.
    void Close();
    // Counts the link as closed without asking the library, which would wait
    // for a call in flight on a worker: one connecting to an endpoint that
    // does not answer holds the library's link for its whole connect limit.
    // The next Configure drops the library's connection.
    void MarkClosed() { m_open.store(false, std::memory_order_relaxed); }
    bool IsOpen() const { return m_open.load(std::memory_order_relaxed); }
    bool IsOffline() const { return m_offline.load(std::memory_order_relaxed); }
    void SetOffline() { m_offline.store(true, std::memory_order_relaxed); }
    void ClearOffline() { m_offline.store(false, std::memory_order_relaxed); }

    // Sends one command (no line end) and reads its NUL-terminated reply into
    // reply (size bytes). Guarded; serialised on a serial line.
    bool Query(const char* command, char* reply, int32_t size);
    // The same with a zeroed buffer of size bytes; reply gets the text read,
    // empty offline.
    bool Query(const std::string& command, std::string& reply, size_t size = kDefaultReplySize);
    // Query with a 256-byte reply buffer whose reply is discarded.
    bool Execute(const char* command);
    bool Execute(const std::string& command) { return Execute(command.c_str()); }
    // Guarded, not serialised.
    bool SendLine(const char* line);
    bool DownloadData(const char* data, int32_t length, int32_t reserved1 = 0, int32_t reserved2 = 0);
    bool DownloadFile(const char* path, vek_progress_cb progress, vek_message_cb message);
    bool UploadFile(const char* path, int32_t kind, vek_progress_cb progress, vek_message_cb message);
    // Guarded; serialised on a serial line. The data stays with the library,
    // which frees it on the next upload or on Close: copy it before either,
    // never free it.
    bool UploadData(char** data, int32_t* length, int32_t kind, int32_t reserved1 = 0, int32_t reserved2 = 0);

    // Guarded.
    bool ReadGeneralInputs(uint32_t& word);
    // Not guarded: these reach the library also offline.
    bool ReadExtInputsLow32(uint32_t& word);
    bool ReadExtInputsHigh24(uint32_t& word);
    bool ReadExtOutputsLow32(uint32_t& word);
    bool ReadExtOutputsHigh24(uint32_t& word);
    bool WriteExtOutputsLow32(uint32_t word);
    bool WriteExtOutputsHigh24(uint32_t word);
    // "*GPOUT1"; word gets the reply's value also when the exchange failed.
    bool ReadGeneralOutputs(uint32_t& word);
    // "*GPOUT1=%d".
    bool WriteGeneralOutputs(uint32_t word);

    // The value after the first "->" of the reply to "#<motor>->", else 1000
    // (so 1000 offline and on failure).
    int32_t QueryAxisScale(int32_t motor);
    // The firmware date YYYYMMDD after "VEK:" in the reply to "ver", cached for
    // the process (-1 until read). Offline it returns the cache; the cache is
    // reused unless force is set or it holds no date (0 or less). A reply
    // without "VEK:", or a failed exchange, reads as 0, so it is asked again.
    int32_t GetFirmwareVersion(bool force);
    // Reply "<n>,<state>,<value>" to "PR": true while the controller is busy
    // (state "B"); false, value untouched, when the reply lacks two commas.
    // value (optional) gets the third field. Not guarded.
    bool QueryPR(int32_t* value = nullptr);

private:
    // The library's status, or a failure status when the library is missing.
    template <typename Function, typename... Args>
    int Call(Function VekEntryPoints::*entry, Args... args) const;
    // Runs an exchange under the serial-line discipline when on RS232.
    template <typename Exchange> int OnSerialLine(Exchange exchange);
    // The outcome the guard decides without the library, if it does.
    std::optional<bool> GuardOutcome() const;
    int GetResponse(const char* command, char* reply, int32_t size) const;
    // Passes the status of an exchange on to the call observer and returns it.
    int Reported(int status) const;

    CSerialLineLock m_serialLine;
    CVekLibrary m_library;
    const VekEntryPoints* m_api;

    std::atomic<int32_t> m_linkNumber{1};
    std::atomic<int32_t> m_commType{kCommTcp};
    std::atomic<int32_t> m_port{5000};
    char m_paramText[kMaxParamTextLength + 1] = "192.6.6.6";
    std::atomic<bool> m_open{false};
    std::atomic<bool> m_offline{false};
    mutable std::mutex m_callObserverMutex;
    std::shared_ptr<ILinkCallObserver> m_callObserver;
};
