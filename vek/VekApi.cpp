// The exported C entry points: argument checks, then one operation on the
// link's connection. No exception leaves the library.
#include "vek/DataTransfer.h"
#include "vek/FileTransfer.h"
#include "vek/LinkTable.h"
#include "vek/Version.h"
#include "vek/vek.h"
#include "vek/wire/Frame.h"
#include "vek/wire/Payload.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <string_view>

namespace {

using vek::CConnection;
using vek::wire::Frame;
using vek::wire::MakeRequest;

// A reply that starts with this text counts as a refusal only in AcceptedCommand; vek_get_response
// hands it to the caller as it is.
constexpr std::string_view kUnrecognized = "Unrecognized command:";
constexpr double kMaxPwmFrequency = 1e9;

// Runs `body` and turns an escaping exception into a status.
template <typename Body> int Guarded(Body&& body) noexcept
{
    try {
        // Out of memory becomes VEK_E_TOOBIG and any other exception becomes VEK_E_IO, so the C
        // callers only ever see status codes.
        return body();
    } catch (const std::bad_alloc&) {
        return VEK_E_TOOBIG;
    } catch (...) {
        return VEK_E_IO;
    }
}

template <typename Operation> int OnLink(int link, Operation&& operation) noexcept
{
    return Guarded([&]() -> int {
        vek::CLink* target = vek::FindLink(link);
        // A link number out of range and a call refused by Run from inside a callback on the same
        // link both give VEK_E_ARG.
        return target == nullptr ? VEK_E_ARG : target->Run(operation);
    });
}

// VEK_OK with the text's length, VEK_E_ARG for null, VEK_E_TOOBIG when it
// does not fit in one frame.
int CheckText(const char* text, std::size_t& length)
{
    if (text == nullptr) {
        return VEK_E_ARG;
    }
    // The scan stops one past kMaxPayload, so a longer text is never read further than that.
    length = ::strnlen(text, vek::wire::kMaxPayload + 1);
    return length > vek::wire::kMaxPayload ? VEK_E_TOOBIG : VEK_OK;
}

int Command(CConnection& connection, const std::string& command, std::string& reply)
{
    Frame frame;
    const int status = connection.Exchange(MakeRequest(vek::wire::kOpCommand, command), frame, nullptr);
    // The reply is moved out even on failure; each caller decides whether to use it.
    reply = std::move(frame.payload);
    return status;
}

// A command the library sends on its own: the controller's refusal counts
// as failure.
int AcceptedCommand(int link, const std::string& command, std::string* reply = nullptr)
{
    return OnLink(link, [&](CConnection& connection) -> int {
        std::string text;
        const int status = Command(connection, command, text);
        // A refusal is only checked on success, and a refused reply is not passed to `reply`.
        if (status == VEK_OK && std::string_view(text).starts_with(kUnrecognized)) {
            return VEK_E_REFUSED;
        }
        if (reply != nullptr) {
            *reply = std::move(text);
        }
        return status;
    });
}

void CopyCut(std::string_view text, char* buffer, int size)
{
    // Keeps at most size - 1 bytes and always writes the terminator: "abcdef" with size 4 gives
    // "abc", and size 1 gives an empty string. Callers ensure size is at least 1.
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size) - 1);
    if (length > 0) {
        std::memcpy(buffer, text.data(), length);
    }
    buffer[length] = '\0';
}

int ReadWord(int link, std::uint8_t word, int group, unsigned int* value)
{
    // A negative group is refused because it is sent as an unsigned 32-bit value.
    if (value == nullptr || group < 0) {
        return VEK_E_ARG;
    }
    return OnLink(link, [&](CConnection& connection) -> int {
        std::string payload;
        // The request is one byte naming the word, then the group as a 32-bit value; WriteWord
        // adds the value after them.
        vek::wire::AppendU8(payload, word);
        vek::wire::AppendU32(payload, static_cast<std::uint32_t>(group));
        Frame reply;
        const int status =
            connection.Exchange(MakeRequest(vek::wire::kOpIoRead, std::move(payload)), reply, nullptr);
        if (status != VEK_OK) {
            return status;
        }
        std::string_view in = reply.payload;
        std::uint32_t read = 0;
        // The reply must hold exactly one 32-bit value; a short or longer one is VEK_E_PROTOCOL,
        // and *value is left untouched.
        if (!vek::wire::TakeU32(in, read) || !in.empty()) {
            return VEK_E_PROTOCOL;
        }
        *value = read;
        return VEK_OK;
    });
}

int WriteWord(int link, std::uint8_t word, int group, unsigned int value)
{
    if (group < 0) {
        return VEK_E_ARG;
    }
    return OnLink(link, [&](CConnection& connection) -> int {
        std::string payload;
        vek::wire::AppendU8(payload, word);
        vek::wire::AppendU32(payload, static_cast<std::uint32_t>(group));
        vek::wire::AppendU32(payload, value);
        Frame reply;
        // Only the status counts; the payload of the reply is not read.
        return connection.Exchange(MakeRequest(vek::wire::kOpIoWrite, std::move(payload)), reply, nullptr);
    });
}

int SendLine(int link, const char* line)
{
    std::size_t length = 0;
    const int checked = CheckText(line, length);
    if (checked != VEK_OK) {
        return checked;
    }
    return OnLink(link, [&](CConnection& connection) -> int {
        Frame reply;
        // The line goes out without its terminator, cut at the length CheckText measured.
        return connection.Exchange(MakeRequest(vek::wire::kOpSendLine, std::string(line, length)), reply,
                                   nullptr);
    });
}

} // namespace

extern "C" {

VEK_API int vek_config(int link, int type, int port, const char* param)
{
    return Guarded([&]() -> int {
        vek::CLink* target = vek::FindLink(link);
        return target == nullptr ? VEK_E_ARG : target->Configure(type, port, param);
    });
}

VEK_API int vek_open(int link)
{
    return Guarded([&]() -> int {
        vek::CLink* target = vek::FindLink(link);
        return target == nullptr ? VEK_E_ARG : target->Open();
    });
}

VEK_API int vek_close(int link)
{
    return Guarded([&]() -> int {
        vek::CLink* target = vek::FindLink(link);
        return target == nullptr ? VEK_E_ARG : target->Close();
    });
}

VEK_API int vek_get_response(int link, const char* command, char* reply, int size)
{
    if (reply == nullptr || size <= 0) {
        return VEK_E_ARG;
    }
    // Emptied before the remaining checks, so the buffer holds a string on every later failure
    // too.
    reply[0] = '\0';
    std::size_t length = 0;
    const int checked = CheckText(command, length);
    if (checked != VEK_OK) {
        return checked;
    }
    return OnLink(link, [&](CConnection& connection) -> int {
        std::string text;
        const int status = Command(connection, std::string(command, length), text);
        // On failure the buffer is emptied rather than left with part of a reply.
        CopyCut(status == VEK_OK ? std::string_view(text) : std::string_view(), reply, size);
        return status;
    });
}

VEK_API int vek_send_line(int link, const char* line)
{
    return SendLine(link, line);
}

VEK_API int vek_data_download(int link, const char* data, int length, int /*reserved1*/, int /*reserved2*/)
{
    // A null pointer is accepted only together with length 0, which sends an empty block.
    if (length < 0 || (data == nullptr && length > 0)) {
        return VEK_E_ARG;
    }
    // length is known to be non-negative here, so widening it to 64 bits keeps its value.
    if (static_cast<std::uint64_t>(length) > vek::kMaxDataSize) {
        return VEK_E_TOOBIG;
    }
    const std::string_view bytes =
        length > 0 ? std::string_view(data, static_cast<std::size_t>(length)) : std::string_view();
    // `bytes` points into the caller's memory and is used only while this call runs.
    return OnLink(link, [&](CConnection& connection) -> int { return vek::DownloadData(connection, bytes); });
}

VEK_API int vek_data_upload(int link, char** data, int* length, int kind, int /*reserved1*/,
                            int /*reserved2*/)
{
    if (data == nullptr || length == nullptr || kind < 0) {
        return VEK_E_ARG;
    }
    *data = nullptr;
    *length = 0;
    return Guarded([&]() -> int {
        vek::CLink* target = vek::FindLink(link);
        if (target == nullptr) {
            return VEK_E_ARG;
        }
        char* kept = nullptr;
        std::size_t size = 0;
        // The link keeps the fetched data; *data points into it until the next upload, vek_close
        // or vek_data_free on this link.
        const int status = target->RunUpload(
            [kind](CConnection& connection, std::string& fetched) {
                return vek::UploadData(connection, kind, fetched);
            },
            kept, size);
        if (status == VEK_OK) {
            *data = kept;
            *length = static_cast<int>(size);
        }
        return status;
    });
}

VEK_API int vek_data_free(int link, char* data)
{
    return Guarded([&]() -> int {
        vek::CLink* target = vek::FindLink(link);
        // A null pointer gives VEK_OK; a pointer other than the link's kept data is refused with
        // VEK_E_ARG.
        return target == nullptr ? VEK_E_ARG : target->ReleaseUpload(data);
    });
}

VEK_API int vek_get_version(int link, char* text, int size)
{
    // Only the range of the link number is checked, so this works on a link that was never
    // configured or opened.
    if (vek::FindLink(link) == nullptr || text == nullptr || size <= 0) {
        return VEK_E_ARG;
    }
    CopyCut(vek::kVersionText, text, size);
    return VEK_OK;
}

VEK_API int vek_buffer_open(int link)
{
    return AcceptedCommand(link, "open gmbuf");
}

VEK_API int vek_buffer_close(int link)
{
    return AcceptedCommand(link, "close gmbuf");
}

VEK_API int vek_buffer_getcmdcnt(int link, int* count)
{
    if (count == nullptr) {
        return VEK_E_ARG;
    }
    std::string reply;
    const int status = AcceptedCommand(link, "GMBUFCNT", &reply);
    if (status != VEK_OK) {
        return status;
    }
    char* end = nullptr;
    // strtol skips leading blanks and stops at the first non-digit, so "12 cmds" reads as 12; only
    // a reply with no leading number is refused.
    const long value = std::strtol(reply.c_str(), &end, 10);
    // Negative counts and counts beyond the int range count as a bad reply.
    if (end == reply.c_str() || value < 0 || value > 0x7FFFFFFF) {
        return VEK_E_PROTOCOL;
    }
    *count = static_cast<int>(value);
    return VEK_OK;
}

VEK_API int vek_gpin_read(int link, int group, unsigned int* word)
{
    // The read and write wrappers differ only in the byte naming the word.
    return ReadWord(link, vek::wire::kIoGeneralIn, group, word);
}

VEK_API int vek_gpout_read(int link, int group, unsigned int* word)
{
    return ReadWord(link, vek::wire::kIoGeneralOut, group, word);
}

VEK_API int vek_gpout_write(int link, int group, unsigned int word)
{
    return WriteWord(link, vek::wire::kIoGeneralOut, group, word);
}

VEK_API int vek_l32exin_read(int link, int group, unsigned int* word)
{
    return ReadWord(link, vek::wire::kIoExtInLow32, group, word);
}

VEK_API int vek_l32exout_read(int link, int group, unsigned int* word)
{
    return ReadWord(link, vek::wire::kIoExtOutLow32, group, word);
}

VEK_API int vek_l32exout_write(int link, int group, unsigned int word)
{
    return WriteWord(link, vek::wire::kIoExtOutLow32, group, word);
}

VEK_API int vek_h24exin_read(int link, int group, unsigned int* word)
{
    return ReadWord(link, vek::wire::kIoExtInHigh24, group, word);
}

VEK_API int vek_h24exout_read(int link, int group, unsigned int* word)
{
    return ReadWord(link, vek::wire::kIoExtOutHigh24, group, word);
}

VEK_API int vek_h24exout_write(int link, int group, unsigned int word)
{
    return WriteWord(link, vek::wire::kIoExtOutHigh24, group, word);
}

VEK_API int vek_file_download(int link, const char* path, vek_progress_cb progress, vek_message_cb message)
{
    // The progress ends with 100 however the call ends, so that a progress
    // display never hangs on a failed transfer.
    vek::CProgress tracker(progress);
    // The tracker's destructor runs after OnLink returns, so the final 100 is sent after the
    // link's lock is released, and is sent even for an invalid link number.
    return OnLink(link, [&](CConnection& connection) -> int {
        return vek::DownloadFile(connection, path, tracker, message);
    });
}

VEK_API int vek_file_upload(int link, const char* path, int kind, vek_progress_cb progress,
                            vek_message_cb message)
{
    vek::CProgress tracker(progress);
    return OnLink(link, [&](CConnection& connection) -> int {
        return vek::UploadFile(connection, path, kind, tracker, message);
    });
}

VEK_API int vek_do_cpwm(int link, int channel, double frequency, double duty)
{
    // isfinite turns away NaN and the infinities before the range checks, which they would not
    // fail reliably.
    if (!std::isfinite(frequency) || frequency < 0 || frequency > kMaxPwmFrequency || !std::isfinite(duty) ||
        duty < 0 || duty > 100 || channel < 0) {
        return VEK_E_ARG;
    }
    char command[96];
    // The longest command, with a 10-digit channel, 1000000000.000 and 100.000, is 37 characters,
    // well within the 96 bytes.
    std::snprintf(command, sizeof(command), "CPWM%d=%.3f,%.3f", channel, frequency, duty);
    return AcceptedCommand(link, command);
}

VEK_API int vek_gm_load_corfile(int link, const char* path, vek_progress_cb progress, vek_message_cb message)
{
    // The same download as vek_file_download.
    return vek_file_download(link, path, progress, message);
}

VEK_API int vek_cnc_start(int link)
{
    // Sends "open gmbuf", as vek_buffer_open does.
    return vek_buffer_open(link);
}

VEK_API int vek_cnc_send(int link, const char* line)
{
    // The same path as vek_send_line.
    return SendLine(link, line);
}

VEK_API int vek_cnc_end(int link)
{
    return vek_buffer_close(link);
}

} // extern "C"
