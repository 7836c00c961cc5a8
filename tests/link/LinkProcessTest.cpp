// Process-wide behaviour that needs a process of its own: the firmware version
// cache before anything read it, and the system's library search (the test's
// run path names bin/link-search, which holds libvek_elsewhere.so and a second
// libvek_scripted.so).

#include "app/base/ExePath.h"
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

TEST(LinkProcess, SystemSearchFindsALibraryNotBesideTheExecutable)
{
    CControllerLink link("libvek_elsewhere.so");
    ASSERT_TRUE(link.IsLibraryLoaded()) << link.LibraryLoad().detail;
    EXPECT_EQ(link.LibraryLoad().path, MakeExePath("link-search/libvek_elsewhere.so"));
}

TEST(LinkProcess, ExecutablesFolderComesBeforeTheSystemSearch)
{
    CControllerLink link(kScriptedLibrary);
    ASSERT_TRUE(link.IsLibraryLoaded());
    EXPECT_EQ(link.LibraryLoad().path, MakeExePath(kScriptedLibrary));
}

} // namespace
