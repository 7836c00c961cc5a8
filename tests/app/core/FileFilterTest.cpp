// The catalogues' file filters in the file chooser's form, and the extension
// a chosen name gets.

#include "app/core/FileFilter.h"

#include "app/core/FileChooser.h"

#include <gtest/gtest.h>

namespace {

// Each description|patterns pair becomes "description (patterns)", pairs joined by ";;", patterns
// split on ";" and joined by spaces, *.* becoming *. A description's own trailing pattern list is
// replaced, except in the (*.a) and Data (a(b)) cases, which keep the description as written.
// Pairs with no usable pattern are dropped, as is a description with no pattern part.
TEST(FileFilterTest, PairsBecomeQtFilters)
{
    struct Case
    {
        const char* pairs;
        const char* expected;
    };
    const Case cases[] = {
        {"Text file(*.txt)|*.txt|all file(*.*)|*.*|", "Text file (*.txt);;all file (*)"},
        {"All Files(*.*)|*.*|", "All Files (*)"},
        {"C Files(*.c;*.cc)|*.c;*.cc|All Files(*.*)|*.*|", "C Files (*.c *.cc);;All Files (*)"},
        {"PLC program library(*.so)|*.so", "PLC program library (*.so)"},
        {"ROM文件(*.zip;*.7z)|*.zip;*.7z|", "ROM文件 (*.zip *.7z)"},
        {"Plain|*.cfg|", "Plain (*.cfg)"},
        {"  Spaced (*.a) | *.a ; ; *.b |", "Spaced (*.a *.b)"},
        {"(*.a)|*.a|", "(*.a) (*.a)"},
        {"Data (a(b))|*.d|", "Data (a(b)) (*.d)"},
        {"No patterns||Blank| ; |Other|*.a|", "Other (*.a)"},
        {"", ""},
        {"Dangling description", ""},
        {"dangling|", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtFileFilter(QString::fromUtf8(c.pairs)), QString::fromUtf8(c.expected)) << c.pairs;
}

TEST(FileFilterTest, DefaultExtensionOnlyForNamesWithoutOne)
{
    // An extension is added only when the last path part has no dot; a missing leading dot is
    // supplied, ".*" adds nothing, and an empty name stays empty.
    EXPECT_EQ(WithDefaultExtension("/tmp/a/upload", ".cfg"), "/tmp/a/upload.cfg");
    EXPECT_EQ(WithDefaultExtension("/tmp/a.dir/upload", ".cfg"), "/tmp/a.dir/upload.cfg");
    EXPECT_EQ(WithDefaultExtension("/tmp/a/upload.txt", ".cfg"), "/tmp/a/upload.txt");
    EXPECT_EQ(WithDefaultExtension("/tmp/a/upload", "txt"), "/tmp/a/upload.txt");
    EXPECT_EQ(WithDefaultExtension("/tmp/a/upload", ".*"), "/tmp/a/upload");
    EXPECT_EQ(WithDefaultExtension("", ".cfg"), "") << "a cancelled dialog stays cancelled";
}

} // namespace
