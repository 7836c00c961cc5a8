// The string table's file filters in the file chooser's form.

#include "maintenance/FileFilter.h"

#include "app/core/FileChooser.h"

#include <gtest/gtest.h>

namespace {

// Each case pairs a '|'-separated description/pattern list with the Qt filter it should become.
// The description's own bracketed part is dropped and rebuilt from the patterns, so "Text
// file(*.txt)" becomes "Text file (*.txt)". A ';' between patterns becomes a space, "*.*" becomes
// "*" and entries are joined with ";;". Entries with no patterns are dropped, and so is a
// description with no pattern after it.
TEST(FileFilterTest, PairsBecomeQtFilters)
{
    struct Case
    {
        const char* pairs;
        const char* expected;
    };
    const Case cases[] = {
        {"Text file(*.txt)|*.txt|all file(*.*)|*.*|", "Text file (*.txt);;all file (*)"},
        {"PLC program library(*.so)|*.so", "PLC program library (*.so)"},
        {"ROM文件(*.zip;*.7z)|*.zip;*.7z|", "ROM文件 (*.zip *.7z)"},
        {"Plain|*.cfg|", "Plain (*.cfg)"},
        {"No patterns||Other|*.a|", "Other (*.a)"},
        {"", ""},
        {"Dangling description", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtFileFilter(QString::fromUtf8(c.pairs)), QString::fromUtf8(c.expected)) << c.pairs;
}

// The default extension is added only when the file's own name has no dot. The dot in the folder
// "a.dir" does not count, a default given without its dot gets one, and ".*" adds nothing.
TEST(FileFilterTest, DefaultExtensionOnlyForNamesWithoutOne)
{
    EXPECT_EQ(WithDefaultExtension("/tmp/a/upload", ".cfg"), "/tmp/a/upload.cfg");
    EXPECT_EQ(WithDefaultExtension("/tmp/a.dir/upload", ".cfg"), "/tmp/a.dir/upload.cfg");
    EXPECT_EQ(WithDefaultExtension("/tmp/a/upload.txt", ".cfg"), "/tmp/a/upload.txt");
    EXPECT_EQ(WithDefaultExtension("/tmp/a/upload", "txt"), "/tmp/a/upload.txt");
    EXPECT_EQ(WithDefaultExtension("/tmp/a/upload", ".*"), "/tmp/a/upload");
    EXPECT_EQ(WithDefaultExtension("", ".cfg"), "") << "a cancelled dialog stays cancelled";
}

} // namespace
