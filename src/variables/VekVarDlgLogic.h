#pragma once

#include "link/LinkHealth.h"
#include "variables/DBListData.h"
#include "variables/VarCategory.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class CAppContext;

// The in-place editor open over a value cell.
enum class EditorKind
{
    None = 0,
    DropDown = 1, // an enumeration
    EditBox = 2,  // a number, with the spin
};

// What a click asks the window to open.
struct EditorRequest
{
    EditorKind kind = EditorKind::None;
    int row = -1;                     // the value cell's row
    std::vector<std::string> entries; // drop-down entries
    int selected = 0;                 // the entry selected
    std::string text;                 // the edit box's text
};

enum class CommitOutcome
{
    Nothing,    // no editor, no selection, or a category that is not written
    OutOfRange, // refused before sending; the editor stays open
    Written,    // the controller took the value
    Failed,     // the controller did not
};

// The variable query and settings window without its widgets: the mode and
// category, the number selector, the list (filled from the parameter
// database with live values), the in-place editors' rules and the status line.
//
// "Coordinate system setting" opens the edit box with its spin, like the
// numeric motor settings, so that its row-5 bounds (0 to 3.141592, the
// corner angle in radians) have an editor to apply to.
class CVekVarDlgLogic
{
public:
    static constexpr int kIMode = 1;
    static constexpr int kMMode = 2;
    static constexpr int kCoordSystemCount = 4;
    static constexpr int kWriteReplySize = 255;
    // The row of "Coordinate system setting" whose value is an angle.
    static constexpr int kAngleRow = 5;
    static constexpr double kMaxAngle = 3.141592;

    // dbPath: the parameter database, "./zyl.db" when null.
    explicit CVekVarDlgLogic(CAppContext& context, int mode = kIMode, const char* dbPath = nullptr);

    int Mode() const { return m_mode; }
    // True when the mode changed.
    bool SetMode(int mode);

    // Shown, hidden, made or switched: categories of the mode, its first
    // selected, the list filled.
    void Initialise();
    std::vector<VarCategory> Categories() const;
    VarCategory Category() const { return m_category; }
    void ChangeCategory(VarCategory category);

    // The number selector of the current category: shown or not, its label
    // id, its numbers 1..SelectorCount() and the number selected.
    bool SelectorShown() const { return HasNumberSelector(m_category); }
    int SelectorLabelId() const;
    int SelectorCount() const;
    int Number() const { return m_number; }
    void ChangeNumber(int number);

    // Runs the number change again when there is a selector, else the
    // category change: every value is read again.
    void Refresh();

    // A click on the list: the editor to open over the value cell.
    EditorRequest Click(int row, int column);
    EditorKind Editor() const { return m_editor; }
    int SelectedRow() const { return m_selectedRow; }
    int SelectedColumn() const { return m_selectedColumn; }

    // One step of the spin on the edit box's text (+1 or -1): the new text.
    std::string SpinStep(const std::string& text, int step) const;
    // The bounds the spin clamps to for the selected row.
    std::pair<double, double> SpinBounds() const;

    // Writes the editor's content (nullopt when no window had the keyboard
    // focus: the value is then 0), only while the editor is shown; a write
    // closes it, a refused value keeps it open.
    CommitOutcome Commit(const std::optional<std::string>& editorText);

    // The editors were hidden without a commit (scrolling, resizing).
    void HideEditors() { m_editorShown = false; }
    bool EditorShown() const { return m_editorShown; }

    // Drop-down closed or a selection accepted: the status line hides;
    // cancelled: the drop-down and the status line hide.
    void DropDownClosed() { m_statusShown = false; }
    void DropDownCancelled();

    // The status line: its text id (0: empty) and whether it shows.
    int StatusTextId() const { return m_statusTextId; }
    bool StatusShown() const { return m_statusShown; }
    void ClearStatus() { m_statusTextId = 0; }

    const CDBListData& List() const { return m_list; }

    // The link's health changed: values read before it stopped answering
    // are marked stale, offline as offline; a connected link changes
    // nothing until the list is read again. True when the list's marks
    // may have changed.
    bool FollowLinkState(ELinkState state);

    // The key of a motor setting's name: 7020 for the encoder options
    // (five characters beginning "I7"), else "2" and its last two digits.
    static int MotorKey(const std::string& name);
    // The key of a global setting's name: "1" and its digits.
    static int GlobalKey(const std::string& name);

private:
    bool FillList();
    void CorrectEncoderOptionsRow();
    void SetEditHint();
    EditorRequest OpenEnumeration(const std::string& query);
    EditorRequest OpenEditBox();
    std::optional<std::pair<double, double>> SpecialBounds() const;
    bool IsSpeedLimitRow() const;
    bool InRange(double value) const;
    double PreviousRowValue() const;
    std::string RowName() const;

    CAppContext& m_context;
    CDBListData m_list;
    int m_mode;
    VarCategory m_category = VarCategory::Motor;
    int m_number = 1;
    int m_selectedRow = 0;
    int m_selectedColumn = 0;
    EditorKind m_editor = EditorKind::None;
    bool m_editorShown = false;
    int m_statusTextId = 0;
    bool m_statusShown = false;
};
