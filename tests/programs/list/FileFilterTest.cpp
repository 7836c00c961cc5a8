/*
 * Checks that pipe-separated filters become Qt filters: a space before "(", ";" turned into
 * spaces, "*.*" into "*", pairs joined by ";;".
 */
#include "programs/list/FileFilter.h"

#include <gtest/gtest.h>

TEST(FileFilter, PipeFiltersBecomeQtFilters)
{
    const struct
    {
        const char* pipe;
        const char* qt;
    } cases[] = {
        {"All Files(*.*)|*.*|", "All Files (*)"},
        {"C Files(*.c;*.cc)|*.c;*.cc|All Files(*.*)|*.*|", "C Files (*.c *.cc);;All Files (*)"},
        {"PLC program library(*.so)|*.so", "PLC program library (*.so)"},
        {"Plain|*.txt|", "Plain (*.txt)"},
        {"", ""},
        {"dangling|", ""},
    };
    // A name with no pattern yields nothing, and a name without parentheses takes its pattern in
    // them.
    for (const auto& c : cases)
        EXPECT_EQ(QtFileFilter(QString::fromUtf8(c.pipe)), QString::fromUtf8(c.qt)) << c.pipe;
}
