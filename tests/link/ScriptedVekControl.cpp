/*
 * Loads a scripted controller library from beside the executable under its own dlopen handle and
 * drives it through the library's exported control functions. Each method looks up its function by
 * name with dlsym every time it runs, so nothing is cached. A library lacking one function fails
 * only in the method that needs it. The constructor resets the script straight after loading, so a
 * new control object starts with no recorded calls, replies or delay. Calls and Times read the
 * record one index at a time.
 */
#include "tests/link/ScriptedVekControl.h"

#include "app/base/ExePath.h"
#include "tests/link/ScriptedVek.h"

#include <dlfcn.h>
#include <stdexcept>

ScriptedVekControl::ScriptedVekControl(const std::string& libraryName)
    : m_handle(::dlopen(MakeExePath(libraryName).c_str(), RTLD_NOW | RTLD_LOCAL))
{
    if (m_handle == nullptr)
        throw std::runtime_error("cannot load " + libraryName + ": " + ::dlerror());
    // A library already loaded by a link shares this handle, so the reset also clears what that
    // link recorded before.
    Reset();
}

ScriptedVekControl::~ScriptedVekControl()
{
    ::dlclose(m_handle);
}

template <typename Function> Function ScriptedVekControl::Resolve(const char* name) const
{
    void* address = ::dlsym(m_handle, name);
    // A null address means the library exports no such name, and the message names the missing
    // function.
    if (address == nullptr)
        throw std::runtime_error(std::string("scripted library lacks ") + name);
    return reinterpret_cast<Function>(address);
}

void ScriptedVekControl::Reset()
{
    Resolve<decltype(&scripted_reset)>("scripted_reset")();
}

void ScriptedVekControl::SetReply(const std::string& command, const std::string& reply, int status)
{
    Resolve<decltype(&scripted_set_reply)>("scripted_set_reply")(command.c_str(), reply.c_str(), status);
}

void ScriptedVekControl::SetStatus(const std::string& entry, int status)
{
    Resolve<decltype(&scripted_set_status)>("scripted_set_status")(entry.c_str(), status);
}

void ScriptedVekControl::SetWord(const std::string& entry, unsigned int word)
{
    Resolve<decltype(&scripted_set_word)>("scripted_set_word")(entry.c_str(), word);
}

void ScriptedVekControl::SetUploadData(const std::string& data)
{
    Resolve<decltype(&scripted_set_upload_data)>("scripted_set_upload_data")(data.c_str());
}

void ScriptedVekControl::SetDelayMs(int milliseconds)
{
    Resolve<decltype(&scripted_set_delay_ms)>("scripted_set_delay_ms")(milliseconds);
}

std::vector<std::string> ScriptedVekControl::Calls() const
{
    const auto count = Resolve<decltype(&scripted_call_count)>("scripted_call_count");
    const auto text = Resolve<decltype(&scripted_call_text)>("scripted_call_text");
    std::vector<std::string> calls;
    for (int i = 0, n = count(); i < n; ++i) {
        // A zeroed 512-byte buffer: longer call texts arrive cut to 511 characters.
        char buffer[512] = {};
        // An index the library does not answer with 0 is skipped, so the result can be shorter
        // than count.
        if (text(i, buffer, sizeof buffer) == 0)
            calls.emplace_back(buffer);
    }
    return calls;
}

std::vector<ScriptedVekControl::CallTimes> ScriptedVekControl::Times() const
{
    const auto count = Resolve<decltype(&scripted_call_count)>("scripted_call_count");
    const auto times = Resolve<decltype(&scripted_call_times)>("scripted_call_times");
    std::vector<CallTimes> result;
    for (int i = 0, n = count(); i < n; ++i) {
        CallTimes entry;
        if (times(i, &entry.entered, &entry.left) == 0)
            result.push_back(entry);
    }
    return result;
}

int ScriptedVekControl::MaxConcurrency() const
{
    return Resolve<decltype(&scripted_max_concurrency)>("scripted_max_concurrency")();
}
