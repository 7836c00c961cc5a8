// The firmware version cache is process-wide: how it starts needs a process
// in which nothing read it yet.

#include "tests/link/LinkTestSupport.h"

#include <gmock/gmock.h>

using ::testing::IsEmpty;

namespace {

TEST(LinkProcess, FirmwareVersionIsMinusOneUntilRead)
{
    ScriptedVekControl vek(kScriptedLibrary);
    CControllerLink link(kScriptedLibrary);
    link.SetOffline();
    EXPECT_EQ(link.GetFirmwareVersion(false), -1);
    EXPECT_EQ(link.GetFirmwareVersion(true), -1);
    EXPECT_THAT(vek.Calls(), IsEmpty());
}

} // namespace
