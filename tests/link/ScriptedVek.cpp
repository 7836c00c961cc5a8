// A stand-in for the controller library that answers from a script and
// records every call; see ScriptedVek.h. Built as libvek_scripted.so and, with
// SCRIPTED_VEK_WITHOUT_CNC_END, as a library that lacks the last entry point.

#include "tests/link/ScriptedVek.h"

#include "vek/vek.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

// C linkage and default visibility keep the controls' names unmangled and exported from the shared
// library.
#define SCRIPTED_API extern "C" __attribute__((visibility("default")))

namespace {

// The defaults mean an unscripted command gets empty text and VEK_OK.
struct ScriptedReply
{
    std::string text;
    int status = VEK_OK;
};

// Times are steady-clock nanoseconds; left stays 0 while the call is still inside.
struct CallRecord
{
    std::string text;
    long long entered = 0;
    long long left = 0;
};

// Every field is read and written only under mutex.
struct Script
{
    std::mutex mutex;
    // Keyed by the exact command text sent through vek_get_response.
    std::map<std::string, ScriptedReply> replies;
    // Keyed by entry point name; an entry without a status answers VEK_OK.
    std::map<std::string, int> statuses;
    std::map<std::string, unsigned int> words;
    std::string uploadData;
    // What each link handed out from its last upload: like the real library,
    // the scripted one keeps it until the link's next upload, vek_close or
    // vek_data_free, so that a caller which used it later, or freed it
    // itself, shows up under the sanitizers.
    std::map<int, std::unique_ptr<std::string>> kept;
    // Applied to every recorded call.
    int delayMs = 0;
    std::vector<CallRecord> calls;
    // Calls now inside the library, and the most seen inside at once.
    int inside = 0;
    int maxInside = 0;
};

// A function-local static, built on first use and shared by every entry point and control in the
// process.
Script& TheScript()
{
    static Script script;
    return script;
}

long long Now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Quotes a string and writes null for a null pointer, so the record tells an empty string apart
// from a missing one.
std::string Text(const char* text)
{
    return text != nullptr ? "\"" + std::string(text) + "\"" : "null";
}

template <typename Pointer> std::string Given(Pointer pointer)
{
    return pointer != nullptr ? "set" : "null";
}

// Strings are taken as they are, since Text already quoted them, and everything else goes through
// std::to_string; for example Args(1, Text("I100"), 256) gives 1,"I100",256. Doubles thus appear
// with six decimals.
template <typename First, typename... Rest> std::string Args(const First& first, const Rest&... rest)
{
    std::string text;
    if constexpr (std::is_same_v<First, std::string>)
        text = first;
    else
        text = std::to_string(first);
    if constexpr (sizeof...(rest) > 0)
        text += "," + Args(rest...);
    return text;
}

// Records one call for its whole stay inside the library, including the
// scripted delay, and counts how many calls are inside at once.
class RecordedCall
{
public:
    // The record is added and counted under the lock, but the delay runs outside it, so calls from
    // several threads can overlap, which is what maxInside measures. The index is kept rather than
    // a reference because later pushes may reallocate the vector.
    RecordedCall(const char* entry, const std::string& arguments) : m_script(TheScript())
    {
        int delayMs = 0;
        {
            const std::lock_guard<std::mutex> guard(m_script.mutex);
            m_index = m_script.calls.size();
            m_script.calls.push_back({std::string(entry) + "(" + arguments + ")", Now(), 0});
            m_script.maxInside = std::max(m_script.maxInside, ++m_script.inside);
            delayMs = m_script.delayMs;
        }
        if (delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    }
    // Runs when the entry point returns, after its status is computed, so left covers the whole
    // body.
    ~RecordedCall()
    {
        const std::lock_guard<std::mutex> guard(m_script.mutex);
        --m_script.inside;
        m_script.calls[m_index].left = Now();
    }
    // A copy would decrement inside twice.
    RecordedCall(const RecordedCall&) = delete;
    RecordedCall& operator=(const RecordedCall&) = delete;

private:
    Script& m_script;
    size_t m_index = 0;
};

int StatusOf(const char* entry)
{
    Script& script = TheScript();
    const std::lock_guard<std::mutex> guard(script.mutex);
    const auto found = script.statuses.find(entry);
    return found != script.statuses.end() ? found->second : VEK_OK;
}

// The word is written only when a pointer is given, 0 when unscripted; the status is looked up
// independently of the word.
int ReadWord(const char* entry, unsigned int* word)
{
    if (word != nullptr) {
        Script& script = TheScript();
        const std::lock_guard<std::mutex> guard(script.mutex);
        const auto found = script.words.find(entry);
        *word = found != script.words.end() ? found->second : 0u;
    }
    return StatusOf(entry);
}

// Writes at most size minus one characters and a NUL; null or non-positive size writes nothing.
void CopyText(const std::string& text, char* target, int size)
{
    if (target == nullptr || size <= 0)
        return;
    const size_t length = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(target, text.data(), length);
    target[length] = '\0';
}

// Calls the progress callback with 100 and the message callback once each, skipping whichever is
// null.
void ReportTransfer(vek_progress_cb progress, vek_message_cb message)
{
    if (progress != nullptr)
        progress(100);
    if (message != nullptr)
        message("scripted transfer done", 0);
}

} // namespace

// The library's entry points.

int vek_config(int link, int type, int port, const char* param)
{
    RecordedCall call(__func__, Args(link, type, port, Text(param)));
    return StatusOf(__func__);
}

int vek_open(int link)
{
    RecordedCall call(__func__, Args(link));
    return StatusOf(__func__);
}

int vek_close(int link)
{
    // The data last uploaded on this link is freed before the status is looked up, so it goes even
    // when vek_close is scripted to fail.
    RecordedCall call(__func__, Args(link));
    {
        Script& script = TheScript();
        const std::lock_guard<std::mutex> guard(script.mutex);
        script.kept.erase(link);
    }
    return StatusOf(__func__);
}

int vek_get_response(int link, const char* command, char* reply, int size)
{
    RecordedCall call(__func__, Args(link, Text(command), size));
    ScriptedReply scripted;
    {
        Script& script = TheScript();
        const std::lock_guard<std::mutex> guard(script.mutex);
        const auto found = script.replies.find(command != nullptr ? command : "");
        if (found != script.replies.end())
            scripted = found->second;
    }
    // Copied after the lock is released, from the local copy of the reply.
    CopyText(scripted.text, reply, size);
    return scripted.status;
}

int vek_send_line(int link, const char* line)
{
    RecordedCall call(__func__, Args(link, Text(line)));
    return StatusOf(__func__);
}

int vek_data_download(int link, const char* data, int length, int reserved1, int reserved2)
{
    RecordedCall call(__func__, Args(link, Text(data), length, reserved1, reserved2));
    return StatusOf(__func__);
}

int vek_data_upload(int link, char** data, int* length, int kind, int reserved1, int reserved2)
{
    // Only the link, kind and reserved values are recorded, not the output pointers.
    RecordedCall call(__func__, Args(link, kind, reserved1, reserved2));
    Script& script = TheScript();
    // The lock is held to the end, so dropping the old data and handing out the new happen
    // together.
    const std::lock_guard<std::mutex> guard(script.mutex);
    // The previous data is freed first, even when the arguments are bad or the call is scripted to
    // fail.
    script.kept.erase(link);
    if (data == nullptr || length == nullptr)
        return VEK_E_ARG;
    *data = nullptr;
    *length = 0;
    // Looked up directly rather than through StatusOf, which would lock the mutex already held
    // here.
    const auto found = script.statuses.find(__func__);
    const int status = found != script.statuses.end() ? found->second : VEK_OK;
    if (status != VEK_OK)
        return status;
    // A copy of its own, so that its memory is freed when the link lets go of it.
    auto& copy = script.kept[link];
    // The pointer handed out points into this string and stays usable until the link's entry in
    // kept is erased.
    copy = std::make_unique<std::string>(script.uploadData);
    *data = copy->data();
    *length = static_cast<int>(copy->size());
    return VEK_OK;
}

int vek_data_free(int link, char* data)
{
    // A null pointer frees nothing and is not refused; a pointer other than the link's kept data
    // gets VEK_E_ARG.
    RecordedCall call(__func__, Args(link, Given(data)));
    Script& script = TheScript();
    const std::lock_guard<std::mutex> guard(script.mutex);
    const auto found = script.kept.find(link);
    if (data != nullptr && (found == script.kept.end() || found->second->data() != data))
        return VEK_E_ARG;
    if (data != nullptr)
        script.kept.erase(found);
    // Read directly for the same reason as in vek_data_upload: the mutex is already held.
    const auto scripted = script.statuses.find(__func__);
    return scripted != script.statuses.end() ? scripted->second : VEK_OK;
}

int vek_get_version(int link, char* text, int size)
{
    RecordedCall call(__func__, Args(link, size));
    // The text is copied even when the status is scripted as an error.
    CopyText("scripted", text, size);
    return StatusOf(__func__);
}

int vek_buffer_open(int link)
{
    RecordedCall call(__func__, Args(link));
    return StatusOf(__func__);
}

int vek_buffer_close(int link)
{
    RecordedCall call(__func__, Args(link));
    return StatusOf(__func__);
}

int vek_buffer_getcmdcnt(int link, int* count)
{
    RecordedCall call(__func__, Args(link));
    // Always reports zero buffered commands.
    if (count != nullptr)
        *count = 0;
    return StatusOf(__func__);
}

// Stringizing the entry name makes it both the recorded name and the key into words and statuses.
#define SCRIPTED_WORD_READ(entry)                                                                            \
    int entry(int link, int group, unsigned int* word)                                                       \
    {                                                                                                        \
        RecordedCall call(#entry, Args(link, group));                                                        \
        return ReadWord(#entry, word);                                                                       \
    }
#define SCRIPTED_WORD_WRITE(entry)                                                                           \
    int entry(int link, int group, unsigned int word)                                                        \
    {                                                                                                        \
        RecordedCall call(#entry, Args(link, group, word));                                                  \
        return StatusOf(#entry);                                                                             \
    }

SCRIPTED_WORD_READ(vek_gpin_read)
SCRIPTED_WORD_READ(vek_gpout_read)
SCRIPTED_WORD_WRITE(vek_gpout_write)
SCRIPTED_WORD_READ(vek_l32exin_read)
SCRIPTED_WORD_READ(vek_l32exout_read)
SCRIPTED_WORD_WRITE(vek_l32exout_write)
SCRIPTED_WORD_READ(vek_h24exin_read)
SCRIPTED_WORD_READ(vek_h24exout_read)
SCRIPTED_WORD_WRITE(vek_h24exout_write)

int vek_file_download(int link, const char* path, vek_progress_cb progress, vek_message_cb message)
{
    RecordedCall call(__func__, Args(link, Text(path), Given(progress), Given(message)));
    // The callbacks run before the status is looked up, so they are called even when the transfer
    // is scripted to fail.
    ReportTransfer(progress, message);
    return StatusOf(__func__);
}

int vek_file_upload(int link, const char* path, int kind, vek_progress_cb progress, vek_message_cb message)
{
    RecordedCall call(__func__, Args(link, Text(path), kind, Given(progress), Given(message)));
    ReportTransfer(progress, message);
    return StatusOf(__func__);
}

int vek_do_cpwm(int link, int channel, double frequency, double duty)
{
    RecordedCall call(__func__, Args(link, channel, frequency, duty));
    return StatusOf(__func__);
}

// Unlike the file transfers, this entry never calls its callbacks.
int vek_gm_load_corfile(int link, const char* path, vek_progress_cb progress, vek_message_cb message)
{
    RecordedCall call(__func__, Args(link, Text(path), Given(progress), Given(message)));
    return StatusOf(__func__);
}

int vek_cnc_start(int link)
{
    RecordedCall call(__func__, Args(link));
    return StatusOf(__func__);
}

int vek_cnc_send(int link, const char* line)
{
    RecordedCall call(__func__, Args(link, Text(line)));
    return StatusOf(__func__);
}

#ifndef SCRIPTED_VEK_WITHOUT_CNC_END
// Left out when built with SCRIPTED_VEK_WITHOUT_CNC_END.
int vek_cnc_end(int link)
{
    RecordedCall call(__func__, Args(link));
    return StatusOf(__func__);
}
#endif

// The test's controls.

SCRIPTED_API void scripted_reset(void)
{
    Script& script = TheScript();
    const std::lock_guard<std::mutex> guard(script.mutex);
    script.replies.clear();
    script.statuses.clear();
    script.words.clear();
    script.uploadData.clear();
    script.kept.clear();
    script.delayMs = 0;
    script.calls.clear();
    // Set to the calls still inside rather than 0, since their destructors will still decrement
    // inside.
    script.maxInside = script.inside;
}

SCRIPTED_API void scripted_set_reply(const char* command, const char* reply, int status)
{
    Script& script = TheScript();
    const std::lock_guard<std::mutex> guard(script.mutex);
    // A null reply is stored as empty text.
    script.replies[command] = {reply != nullptr ? reply : "", status};
}

SCRIPTED_API void scripted_set_status(const char* entry, int status)
{
    Script& script = TheScript();
    const std::lock_guard<std::mutex> guard(script.mutex);
    script.statuses[entry] = status;
}

SCRIPTED_API void scripted_set_word(const char* entry, unsigned int word)
{
    Script& script = TheScript();
    const std::lock_guard<std::mutex> guard(script.mutex);
    script.words[entry] = word;
}

SCRIPTED_API void scripted_set_upload_data(const char* data)
{
    Script& script = TheScript();
    const std::lock_guard<std::mutex> guard(script.mutex);
    script.uploadData = data != nullptr ? data : "";
}

SCRIPTED_API void scripted_set_delay_ms(int milliseconds)
{
    Script& script = TheScript();
    const std::lock_guard<std::mutex> guard(script.mutex);
    script.delayMs = milliseconds;
}

SCRIPTED_API int scripted_call_count(void)
{
    Script& script = TheScript();
    const std::lock_guard<std::mutex> guard(script.mutex);
    return static_cast<int>(script.calls.size());
}

SCRIPTED_API int scripted_call_text(int index, char* text, int size)
{
    Script& script = TheScript();
    const std::lock_guard<std::mutex> guard(script.mutex);
    // An index outside the record gives VEK_E_ARG and writes nothing.
    if (index < 0 || static_cast<size_t>(index) >= script.calls.size())
        return VEK_E_ARG;
    CopyText(script.calls[static_cast<size_t>(index)].text, text, size);
    return VEK_OK;
}

SCRIPTED_API int scripted_call_times(int index, long long* entered, long long* left)
{
    Script& script = TheScript();
    const std::lock_guard<std::mutex> guard(script.mutex);
    // Also refuses null outputs, so both times are written or neither.
    if (index < 0 || static_cast<size_t>(index) >= script.calls.size() || entered == nullptr ||
        left == nullptr)
        return VEK_E_ARG;
    *entered = script.calls[static_cast<size_t>(index)].entered;
    *left = script.calls[static_cast<size_t>(index)].left;
    return VEK_OK;
}

SCRIPTED_API int scripted_max_concurrency(void)
{
    Script& script = TheScript();
    const std::lock_guard<std::mutex> guard(script.mutex);
    // The highest number of calls inside at once since the last reset.
    return script.maxInside;
}
