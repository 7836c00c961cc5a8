#pragma once

#include "link/ControllerLink.h"
#include "tests/link/ScriptedVekControl.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

// The scripted controller library beside the test executable, and a variant
// that lacks vek_cnc_end.
inline constexpr const char* kScriptedLibrary = "libvek_scripted.so";
inline constexpr const char* kPartialLibrary = "libvek_partial.so";

// A link on the scripted library, with the script's controls.
class ScriptedLinkTest : public ::testing::Test
{
protected:
    // Configures and opens the link, then forgets those calls.
    void OpenLink(int32_t commType = CControllerLink::kCommTcp)
    {
        const char* param = commType == CControllerLink::kCommRs232 ? "115200,N,8,1" : "127.0.0.1";
        ASSERT_TRUE(link.Configure(1, commType, 5000, param));
        ASSERT_TRUE(link.Open());
        vek.Reset();
    }

    // Declared first: the test's reference keeps the script alive around the link.
    ScriptedVekControl vek{kScriptedLibrary};
    CControllerLink link{kScriptedLibrary};
};

// One link operation, the library call it makes, and whether the guard
// (offline: succeed at once; not open: fail) applies to it.
struct LinkOperation
{
    std::string name;
    std::function<bool(CControllerLink&)> run;
    std::string call;
    bool guarded = true;
};

inline void PrintTo(const LinkOperation& operation, std::ostream* out)
{
    *out << operation.name;
}

// Every operation that reaches the library through one call.
std::vector<LinkOperation> AllLinkOperations();
