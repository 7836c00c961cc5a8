#pragma once

#include <string>
#include <vector>

// Reaches the control functions of a scripted controller library beside the
// test executable. Holds its own reference to the library, so the script and
// the recorded calls outlive the links that load and free it.
class ScriptedVekControl
{
public:
    struct CallTimes
    {
        long long entered = 0;
        long long left = 0;
    };

    explicit ScriptedVekControl(const std::string& libraryName);
    ~ScriptedVekControl();
    ScriptedVekControl(const ScriptedVekControl&) = delete;
    ScriptedVekControl& operator=(const ScriptedVekControl&) = delete;

    void Reset();
    void SetReply(const std::string& command, const std::string& reply, int status = 0);
    void SetStatus(const std::string& entry, int status);
    void SetWord(const std::string& entry, unsigned int word);
    void SetUploadData(const std::string& data);
    void SetDelayMs(int milliseconds);

    std::vector<std::string> Calls() const;
    std::vector<CallTimes> Times() const;
    int MaxConcurrency() const;

private:
    template <typename Function> Function Resolve(const char* name) const;

    void* m_handle = nullptr;
};
