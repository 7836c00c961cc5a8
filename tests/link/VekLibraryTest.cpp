// Loading the controller library: where it is found, what a failed load
// means for the link, and that the library lives as long as any link.

#include "app/base/ExePath.h"
#include "tests/link/LinkTestSupport.h"

#include <dlfcn.h>
#include <gmock/gmock.h>

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace {

bool IsLoaded(const std::string& libraryName)
{
    void* handle = ::dlopen(MakeExePath(libraryName).c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr)
        return false;
    ::dlclose(handle);
    return true;
}

// The system's search is stood in for by what the loader already holds: a
// library loaded from elsewhere answers to its bare name. bin/link-search/
// holds libvek_elsewhere.so and a second libvek_scripted.so.
TEST(VekLibrary, ExecutablesFolderComesBeforeTheSystemSearch)
{
    ScriptedVekControl elsewhere("link-search/libvek_scripted.so");
    CControllerLink link(kScriptedLibrary);
    ASSERT_TRUE(link.IsLibraryLoaded());
    const VekLoadResult& load = link.LibraryLoad();
    EXPECT_TRUE(load.Ok());
    EXPECT_EQ(load.libraryName, kScriptedLibrary);
    EXPECT_EQ(load.path, MakeExePath(kScriptedLibrary));
    EXPECT_EQ(load.WarningText(), "");
}

TEST(VekLibrary, SystemSearchFindsALibraryNotBesideTheExecutable)
{
    ScriptedVekControl elsewhere("link-search/libvek_elsewhere.so");
    CControllerLink link("libvek_elsewhere.so");
    ASSERT_TRUE(link.IsLibraryLoaded()) << link.LibraryLoad().detail;
    EXPECT_EQ(link.LibraryLoad().path, MakeExePath("link-search/libvek_elsewhere.so"));
    EXPECT_TRUE(link.Open());
    EXPECT_EQ(elsewhere.Calls(), std::vector<std::string>{"vek_open(1)"});
}

TEST(VekLibrary, NameWithASlashIsAPath)
{
    const std::string path = MakeExePath(kScriptedLibrary);
    CControllerLink link(path);
    EXPECT_TRUE(link.IsLibraryLoaded());
    EXPECT_EQ(link.LibraryLoad().path, path);
}

TEST(VekLibrary, StaysLoadedWhileAnyLinkLives)
{
    ASSERT_FALSE(IsLoaded(kScriptedLibrary));
    auto first = std::make_unique<CControllerLink>(kScriptedLibrary);
    EXPECT_TRUE(IsLoaded(kScriptedLibrary));
    {
        // The name counts only for the first link: the second shares the library.
        CControllerLink second("libvek_missing.so");
        EXPECT_TRUE(second.IsLibraryLoaded());
        EXPECT_EQ(second.LibraryLoad().libraryName, kScriptedLibrary);
        first.reset();
        EXPECT_TRUE(IsLoaded(kScriptedLibrary));
        EXPECT_TRUE(second.Configure(1, CControllerLink::kCommTcp, 5000, "127.0.0.1"));
    }
    EXPECT_FALSE(IsLoaded(kScriptedLibrary)) << "freed with the last link";

    CControllerLink again("libvek_missing.so");
    EXPECT_FALSE(again.IsLibraryLoaded()) << "a new first link loads anew";
}

TEST(VekLibrary, MissingLibraryIsReportedWithTheSystemsReason)
{
    CControllerLink link("libvek_missing.so");
    const VekLoadResult& load = link.LibraryLoad();
    EXPECT_FALSE(link.IsLibraryLoaded());
    EXPECT_EQ(load.outcome, VekLoadResult::Outcome::OpenFailed);
    EXPECT_THAT(load.WarningText(), StartsWith("Load libvek_missing.so failed: "));
    EXPECT_THAT(load.WarningText(), HasSubstr("libvek_missing.so: cannot open shared object file"));
}

TEST(VekLibrary, UnloadableFileBesideTheExecutableIsReportedAsSuch)
{
    // The test executable itself is no library that can be opened: the reason
    // names it rather than the system search that follows.
    std::string self;
    ASSERT_TRUE(GetExeDirectory(self));
    CControllerLink link("link_tests");
    EXPECT_EQ(link.LibraryLoad().outcome, VekLoadResult::Outcome::OpenFailed);
    EXPECT_THAT(link.LibraryLoad().detail, HasSubstr(self + "/link_tests"));
}

TEST(VekLibrary, LibraryLackingAnEntryPointFailsSilently)
{
    ScriptedVekControl partial(kPartialLibrary);
    {
        CControllerLink link(kPartialLibrary);
        const VekLoadResult& load = link.LibraryLoad();
        EXPECT_FALSE(link.IsLibraryLoaded());
        EXPECT_EQ(load.outcome, VekLoadResult::Outcome::EntryPointMissing);
        EXPECT_EQ(load.detail, "vek_cnc_end");
        EXPECT_EQ(load.WarningText(), "") << "not reported to the user";
        EXPECT_FALSE(link.Open());
    }
    EXPECT_THAT(partial.Calls(), IsEmpty());
}

// After a failed load nothing reaches a library: every operation fails, but
// offline mode still lets the guarded ones succeed.
class UnloadedLinkTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        if (std::string(GetParam()) == kPartialLibrary)
            partial = std::make_unique<ScriptedVekControl>(kPartialLibrary);
        link = std::make_unique<CControllerLink>(GetParam());
        ASSERT_FALSE(link->IsLibraryLoaded());
    }
    void TearDown() override
    {
        link.reset();
        if (partial) {
            EXPECT_THAT(partial->Calls(), IsEmpty());
        }
    }

    std::unique_ptr<ScriptedVekControl> partial; // records any call that slips through
    std::unique_ptr<CControllerLink> link;
};

TEST_P(UnloadedLinkTest, EveryOperationFails)
{
    EXPECT_FALSE(link->Configure(1, CControllerLink::kCommTcp, 5000, "127.0.0.1"));
    EXPECT_EQ(link->ParamText(), "127.0.0.1") << "stored all the same";
    EXPECT_FALSE(link->Open());
    link->Close();
    for (const LinkOperation& operation : AllLinkOperations())
        EXPECT_FALSE(operation.run(*link)) << operation.name;
    EXPECT_EQ(link->QueryAxisScale(1), 1000);
    EXPECT_EQ(link->GetFirmwareVersion(true), 0);
    EXPECT_EQ(link->LibraryVersion(), "");
}

TEST_P(UnloadedLinkTest, OfflineGuardedOperationsStillSucceed)
{
    link->SetOffline();
    EXPECT_FALSE(link->Open());
    for (const LinkOperation& operation : AllLinkOperations())
        EXPECT_EQ(operation.run(*link), operation.guarded) << operation.name;
}

INSTANTIATE_TEST_SUITE_P(Link, UnloadedLinkTest, ::testing::Values("libvek_missing.so", kPartialLibrary),
                         [](const auto& info) {
                             return std::string(info.param) == kPartialLibrary ? "PartialLibrary"
                                                                               : "MissingLibrary";
                         });

} // namespace
