/*
 * Tests the editor's title strings. MarkedTitle adds a change marker, ClickedTitle removes it
 * after a save to flash, and ProposedSaveName builds a .cfg name from a title. ProgramTitle and
 * UnmarkedTitle are checked on single cases. The marker is "*" added directly, or " *" for cplc.cc
 * and cplc.h when the kind is kPlcProgram; other names or other kinds get a plain "*".
 */
#include "programs/editor/DocumentTitles.h"

#include "programs/editor/DocumentKind.h"

#include <gtest/gtest.h>

namespace {

struct MarkCase
{
    std::string title;
    int kind;
    std::string marked;
};

class MarkedTitleTest : public ::testing::TestWithParam<MarkCase>
{
};

// Marking a title that is already marked must return it unchanged, so repeated key presses never
// stack markers.
TEST_P(MarkedTitleTest, AKeyPressAddsTheMarkerOnce)
{
    const MarkCase& c = GetParam();
    EXPECT_EQ(MarkedTitle(c.title, c.kind), c.marked);
    EXPECT_EQ(MarkedTitle(MarkedTitle(c.title, c.kind), c.kind), c.marked) << "a second key press";
}

INSTANTIATE_TEST_SUITE_P(Markers, MarkedTitleTest,
                         ::testing::Values(MarkCase{"prog 3", kMotionProgram, "prog 3*"},
                                           MarkCase{"prog 3*", kMotionProgram, "prog 3*"},
                                           MarkCase{"cplc.cc", kPlcProgram, "cplc.cc *"},
                                           MarkCase{"cplc.h", kPlcProgram, "cplc.h *"},
                                           MarkCase{"cplc.cc", kMotionProgram, "cplc.cc*"},
                                           MarkCase{"other.cc", kPlcProgram, "other.cc*"},
                                           MarkCase{"notes.txt", kNoDocumentKind, "notes.txt*"},
                                           MarkCase{"", kNoDocumentKind, "*"}));

struct ClickCase
{
    std::string title;
    int kind;
    int plcFileChoice;
    std::string clicked;
};

class ClickedTitleTest : public ::testing::TestWithParam<ClickCase>
{
};

// A PLC title loses its marker only when plcFileChoice matches its file: "cplc.h *" with choice 0
// keeps it. A motion program loses it with choice 0, and kNoDocumentKind keeps it.
TEST_P(ClickedTitleTest, AClickAfterSavingToFlashClearsTheMarker)
{
    const ClickCase& c = GetParam();
    EXPECT_EQ(ClickedTitle(c.title, c.kind, c.plcFileChoice), c.clicked);
}

INSTANTIATE_TEST_SUITE_P(Markers, ClickedTitleTest,
                         ::testing::Values(ClickCase{"cplc.cc *", kPlcProgram, kPlcSourceChoice, "cplc.cc"},
                                           ClickCase{"cplc.h *", kPlcProgram, kPlcHeaderChoice, "cplc.h"},
                                           ClickCase{"cplc.h *", kPlcProgram, 0, "cplc.h *"},
                                           ClickCase{"prog 3*", kMotionProgram, 0, "prog 3"},
                                           ClickCase{"prog 3", kMotionProgram, 0, "prog 3"},
                                           ClickCase{"notes.txt*", kNoDocumentKind, 0, "notes.txt*"}));

struct SaveNameCase
{
    std::string title;
    std::string proposed;
};

class ProposedSaveNameTest : public ::testing::TestWithParam<SaveNameCase>
{
};

TEST_P(ProposedSaveNameTest, MadeFromTheTitle)
{
    EXPECT_EQ(ProposedSaveName(GetParam().title), GetParam().proposed);
}

// The title is cut at the first ':', '/' or '\\', a trailing '*' is dropped, and ".cfg" is added.
// 300 x's plus '*' give 256 x's, so the name part is cut to 256 characters.
INSTANTIATE_TEST_SUITE_P(
    Names, ProposedSaveNameTest,
    ::testing::Values(SaveNameCase{"prog 3", "prog 3.cfg"}, SaveNameCase{"prog 3*", "prog 3.cfg"},
                      SaveNameCase{"a:b", "a.cfg"}, SaveNameCase{"dir/x", "dir.cfg"},
                      SaveNameCase{"a\\b:c", "a.cfg"}, SaveNameCase{"", ".cfg"},
                      SaveNameCase{std::string(300, 'x') + "*", std::string(256, 'x') + ".cfg"}));

// UnmarkedTitle drops only the '*', so the space before it in "cplc.cc *" stays.
TEST(ProgramTitleTest, NamesTheProgramNumber)
{
    EXPECT_EQ(ProgramTitle(3), "prog 3");
    EXPECT_EQ(UnmarkedTitle("prog 3*"), "prog 3");
    EXPECT_EQ(UnmarkedTitle("cplc.cc *"), "cplc.cc ");
}

} // namespace
