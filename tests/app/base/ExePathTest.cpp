/*
 * Checks two things: that GetExeDirectory appends the folder of the running executable, read
 * through /proc/self/exe, to the string it is given, and that MakeExePath joins names to that
 * folder with a slash.
 */
#include "app/base/ExePath.h"

#include <gtest/gtest.h>
#include <unistd.h>

TEST(ExePath, NamesAreJoinedToTheExecutablesFolderWithASlash)
{
    // readlink writes no terminator, so the buffer starts zeroed and one byte is kept back for the
    // end.
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof(self) - 1), 0);
    const std::string exe(self);
    const std::string folder = exe.substr(0, exe.rfind('/'));

    std::string out = "prefix:";
    ASSERT_TRUE(GetExeDirectory(out));
    EXPECT_EQ(out, "prefix:" + folder) << "appended, without a trailing slash";
    EXPECT_EQ(MakeExePath("Settings.ini"), folder + "/Settings.ini");
    EXPECT_EQ(MakeExePath("CPLC/Plcprog"), folder + "/CPLC/Plcprog");
}
