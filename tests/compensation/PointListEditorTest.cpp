// The point list's in-place editor driven by key sequences on a list of three
// rows (step 10): what the cells show, the values the table is built from,
// and where the editor stands afterwards.
#include "compensation/PointListEditor.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// One user action: begin on a row, type (replace the editor's content),
// Up/Down with or without Ctrl, Enter, Escape.
struct Key
{
    enum Kind
    {
        Begin,
        Type,
        Up,
        Down,
        CtrlUp,
        CtrlDown,
        Enter,
        Escape
    } kind;
    // text is read only for Type keys and row only for Begin keys, so brace-initialised keys such
    // as {Key::Enter} can leave both at their defaults.
    std::string text = {};
    std::size_t row = 0;
};

Key BeginOn(std::size_t row)
{
    return {Key::Begin, {}, row};
}
Key Type(std::string text)
{
    return {Key::Type, std::move(text)};
}

// cells and actual need one entry for each of the three rows, since the test indexes them up to 2.
// An empty editedRow means the editor must be closed at the end.
struct KeyCase
{
    const char* name;
    std::vector<Key> keys;
    std::vector<std::string> cells;
    std::vector<double> actual;
    std::optional<std::size_t> editedRow;
    std::string editorText = {};
};

// Maps each Key to exactly one editor call: the first argument of Arrow is true for Down, and the
// second is true when Ctrl is held.
void Press(CPointListEditor& editor, const Key& key)
{
    switch (key.kind) {
    case Key::Begin:
        return editor.Begin(key.row);
    case Key::Type:
        return editor.SetEditorText(key.text);
    case Key::Up:
        return editor.Arrow(false, false);
    case Key::Down:
        return editor.Arrow(true, false);
    case Key::CtrlUp:
        return editor.Arrow(false, true);
    case Key::CtrlDown:
        return editor.Arrow(true, true);
    case Key::Enter:
        return editor.Commit();
    case Key::Escape:
        return editor.Cancel();
    }
}

class PointListKeys : public ::testing::TestWithParam<KeyCase>
{
};

// Every case starts from Reset(3, 10), so the theoretical values are 0, 10 and 20 and the actual
// values start out equal to them. The theoretical values are checked against 10 * row to show that
// no key sequence ever changes them.
TEST_P(PointListKeys, LeaveTheListAsTheUserMeant)
{
    const KeyCase& c = GetParam();
    CPointListEditor editor;
    editor.Reset(3, 10);
    for (const Key& key : c.keys)
        Press(editor, key);
    for (std::size_t row = 0; row < 3; ++row) {
        EXPECT_EQ(editor.CellText(row), c.cells[row]) << "row " << row;
        EXPECT_DOUBLE_EQ(editor.Points()[row].actual, c.actual[row]) << "row " << row;
        EXPECT_DOUBLE_EQ(editor.Points()[row].theoretical, 10.0 * static_cast<double>(row)) << "row " << row;
    }
    EXPECT_EQ(editor.EditedRow(), c.editedRow);
    // editorText is compared only while a row is still being edited, so cases that end closed can
    // leave it empty.
    if (c.editedRow) {
        EXPECT_EQ(editor.EditorText(), c.editorText);
    }
}

// The expected values show that a plain arrow keeps the typed text in the cell but stores the
// value cut toward zero (10.7 gives 10, -19.5 gives -19, 19.9 gives 19). Enter stores the fraction
// (10.002). Ctrl+arrow leaves the cell text and editor row as they were but stores the cut value
// (12.7 gives 12) and shows it in the editor.
const KeyCase kKeyCases[] = {
    {"EnterKeepsTheFraction",
     {BeginOn(1), Type("10.002"), {Key::Enter}},
     {"0", "10.002", "20"},
     {0, 10.002, 20},
     {}},
    {"DownKeepsTheWholeNumberAndMovesOn",
     {BeginOn(1), Type("10.7"), {Key::Down}},
     {"0", "10.7", "20"},
     {0, 10, 20},
     2,
     "20"},
    {"UpMovesToTheRowAbove",
     {BeginOn(2), Type("-19.5"), {Key::Up}},
     {"0", "10", "-19.5"},
     {0, 10, -19},
     1,
     "10"},
    {"CtrlDownRoundsTheEditorAndStays",
     {BeginOn(1), Type("12.7"), {Key::CtrlDown}},
     {"0", "10", "20"},
     {0, 12, 20},
     1,
     "12"},
    {"CtrlUpOnTextWithoutDigitsGivesZero",
     {BeginOn(0), Type("abc"), {Key::CtrlUp}},
     {"0", "10", "20"},
     {0, 10, 20},
     0,
     "0"},
    {"UpOnTheFirstRowStaysAndLeavesTheCell",
     {BeginOn(0), Type("5.5"), {Key::Up}},
     {"0", "10", "20"},
     {5, 10, 20},
     0,
     "5.5"},
    {"DownOnTheLastRowStays",
     {BeginOn(2), Type("19.9"), {Key::Down}},
     {"0", "10", "20"},
     {0, 10, 19},
     2,
     "19.9"},
    {"AnEmptyEditorDoesNotBlankTheCellItLeaves",
     {BeginOn(1), Type(""), {Key::Down}},
     {"0", "10", "20"},
     {0, 0, 20},
     2,
     "20"},
    {"EscapeDiscardsTheTyping", {BeginOn(1), Type("99"), {Key::Escape}}, {"0", "10", "20"}, {0, 10, 20}, {}},
    {"WalkingDownAndEnteringTheLast",
     {BeginOn(0), Type("0.5"), {Key::Down}, Type("10.002"), {Key::Down}, Type("19.998"), {Key::Enter}},
     {"0.5", "10.002", "19.998"},
     {0, 10, 19.998},
     {}},
    {"KeysWithoutTheEditorDoNothing",
     {{Key::Down}, {Key::CtrlUp}, {Key::Enter}, {Key::Escape}},
     {"0", "10", "20"},
     {0, 10, 20},
     {}},
    {"BeginningBeyondTheListDoesNothing", {BeginOn(3), {Key::Enter}}, {"0", "10", "20"}, {0, 10, 20}, {}},
};

// The test names come from each case's name field, so every name must be unique and valid as a
// gtest identifier.
INSTANTIATE_TEST_SUITE_P(Keys, PointListKeys, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Calling Reset while a row is open closes the editor and rebuilds the rows from the new step.
// Reset(2, -5) makes row 1 theoretical -5, which shows as the cell text "-5" with an actual value
// of -5.
TEST(PointListEditor, ResetDropsTheEditorAndFillsTheSteps)
{
    CPointListEditor editor;
    editor.Reset(3, 10);
    editor.Begin(1);
    editor.Reset(2, -5);
    EXPECT_FALSE(editor.IsEditing());
    ASSERT_EQ(editor.RowCount(), 2u);
    EXPECT_EQ(editor.CellText(1), "-5");
    EXPECT_DOUBLE_EQ(editor.Points()[1].actual, -5.0);
}

} // namespace
