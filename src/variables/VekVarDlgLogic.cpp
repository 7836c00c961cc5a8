#include "variables/VekVarDlgLogic.h"

#include "app/base/DecimalText.h"
#include "app/core/AppContext.h"
#include "link/ControllerLink.h"
#include "variables/ParamQueries.h"
#include "variables/ParamRange.h"
#include "variables/VariableTexts.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSpeedLimitKey = 209;
constexpr double kSpeedLimitLow = 500;
constexpr double kSpeedLimitHigh = 60000;
constexpr int kGlobalCheckedRow = 1;
constexpr double kGlobalCheckedLow = 20;
constexpr double kGlobalCheckedHigh = 1000;

// Values are shown with four decimals and written with six, always with a
// decimal point: the controller reads no other form.
constexpr int kShownDigits = 4;
constexpr int kWrittenDigits = 6;

// The value truncated toward zero, as an integer.
std::string IntegerText(double value)
{
    return FormatFixed(std::trunc(value) + 0.0, 0);
}

long LeadingInteger(const std::string& text)
{
    return static_cast<long>(ReadDecimalLong(text));
}

std::vector<std::string> SplitEntries(const std::string& range)
{
    std::vector<std::string> entries;
    if (range.empty())
        return entries;
    std::string rest = range.substr(1);
    size_t start = 0;
    while (start <= rest.size()) {
        const size_t end = rest.find(';', start);
        entries.push_back(rest.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return entries;
}

} // namespace

CVekVarDlgLogic::CVekVarDlgLogic(CAppContext& context, int mode, const char* dbPath)
    : m_context(context), m_list(context.Link(), dbPath), m_mode(mode == kMMode ? kMMode : kIMode)
{
}

bool CVekVarDlgLogic::SetMode(int mode)
{
    const int wanted = mode == kMMode ? kMMode : kIMode;
    if (wanted == m_mode)
        return false;
    m_mode = wanted;
    return true;
}

std::vector<VarCategory> CVekVarDlgLogic::Categories() const
{
    if (m_mode == kMMode)
        return {VarCategory::MotorIo, VarCategory::Inputs, VarCategory::Outputs};
    return {VarCategory::Global, VarCategory::Motor, VarCategory::CoordSystem};
}

void CVekVarDlgLogic::Initialise()
{
    m_editorShown = false;
    ChangeCategory(m_mode == kMMode ? VarCategory::MotorIo : VarCategory::Motor);
}

void CVekVarDlgLogic::SetEditHint()
{
    const bool writable = m_mode == kIMode || m_category == VarCategory::Outputs;
    m_statusTextId = writable ? VarText::kEditHint : 0;
    m_statusShown = true;
}

void CVekVarDlgLogic::ChangeCategory(VarCategory category)
{
    m_category = category;
    SetEditHint();
    if (SelectorShown()) {
        ChangeNumber(1);
        return;
    }
    m_number = 1;
    FillList();
}

int CVekVarDlgLogic::SelectorLabelId() const
{
    return m_category == VarCategory::CoordSystem ? VarText::kCoordSystemNumber : VarText::kAxisNumber;
}

int CVekVarDlgLogic::SelectorCount() const
{
    if (m_category == VarCategory::CoordSystem)
        return kCoordSystemCount;
    return std::max(1, m_context.MotorCount());
}

void CVekVarDlgLogic::ChangeNumber(int number)
{
    m_number = std::clamp(number, 1, SelectorCount());
    const bool filled = FillList();
    SetEditHint();
    // A fill that failed left the previous list, whose rows are already
    // right (or belong to another motor): only a fresh list is corrected.
    if (filled && m_category == VarCategory::Motor)
        CorrectEncoderOptionsRow();
}

void CVekVarDlgLogic::Refresh()
{
    if (SelectorShown())
        ChangeNumber(m_number);
    else
        ChangeCategory(m_category);
}

bool CVekVarDlgLogic::FillList()
{
    // The editor's row would name another variable in the new list.
    m_editorShown = false;
    const bool english = m_context.IsEnglish();
    m_list.OpenTable(TableName(m_category, english));
    return m_list.Fill(ListQuery(m_category, english, m_number), QueryKind(m_category), english);
}

// The encoder options template I70x0 comes back as I70100 for motor 10 (read
// as I7100) and sorts among the motor's own rows for motors 7 to 9.
void CVekVarDlgLogic::CorrectEncoderOptionsRow()
{
    const int rows = m_list.RowCount();
    if (rows == 0)
        return;
    if (m_number >= 10) {
        m_list.SetCell(rows - 1, CDBListData::kNameColumn, "I7" + FormatDecimal(m_number) + "0");
    } else if (m_number >= 7) {
        const std::string name = "I70" + FormatDecimal(m_number) + "0";
        for (int row = 0; row < rows - 1; ++row) {
            if (m_list.Cell(row, CDBListData::kNameColumn) == name) {
                for (int moving = row; moving < rows - 1; ++moving)
                    m_list.SwapRows(moving, moving + 1);
                break;
            }
        }
    }
}

bool CVekVarDlgLogic::FollowLinkState(ELinkState state)
{
    switch (state) {
    case ELinkState::Connected:
        return false;
    case ELinkState::NotAnswering:
    case ELinkState::Reconnecting:
        m_list.HoldLiveValues(ReadoutState::Stale);
        return true;
    case ELinkState::Offline:
        m_list.HoldLiveValues(ReadoutState::Offline);
        return true;
    }
    return false;
}

int CVekVarDlgLogic::MotorKey(const std::string& name)
{
    if (name.size() == 5 && name.compare(0, 2, "I7") == 0)
        return kEncoderOptionsKey;
    const std::string digits = name.size() >= 2 ? name.substr(name.size() - 2) : name;
    return ReadDecimalInt("2" + digits);
}

int CVekVarDlgLogic::GlobalKey(const std::string& name)
{
    return ReadDecimalInt("1" + (name.empty() ? name : name.substr(1)));
}

std::string CVekVarDlgLogic::RowName() const
{
    return m_list.Cell(m_selectedRow, CDBListData::kNameColumn);
}

EditorRequest CVekVarDlgLogic::Click(int row, int column)
{
    m_selectedRow = row;
    m_selectedColumn = column;
    if (row < 0 || column < 0 || (row == 0 && column == 0) || row >= m_list.RowCount())
        return {};
    const bool english = m_context.IsEnglish();
    switch (m_category) {
    case VarCategory::Global: {
        const int key = GlobalKey(RowName());
        return IsGlobalEnumerationKey(key) ? OpenEnumeration(GlobalEnumerationQuery(key, english))
                                           : OpenEditBox();
    }
    case VarCategory::Motor: {
        const int key = MotorKey(RowName());
        if (key == kEncoderOptionsKey)
            return OpenEnumeration(EncoderOptionsQuery(english));
        return IsMotorEnumerationKey(key) ? OpenEnumeration(MotorEnumerationQuery(key, english))
                                          : OpenEditBox();
    }
    case VarCategory::CoordSystem:
    case VarCategory::Outputs:
        return OpenEditBox();
    case VarCategory::MotorIo:
    case VarCategory::Inputs:
        break;
    }
    m_editor = EditorKind::None;
    m_editorShown = false;
    return {};
}

EditorRequest CVekVarDlgLogic::OpenEnumeration(const std::string& query)
{
    std::string range;
    m_list.QueryText(query, range);
    EditorRequest request;
    request.entries = SplitEntries(range);
    if (request.entries.empty()) {
        // Nothing to choose from (missing or damaged database): no editor.
        m_editor = EditorKind::None;
        m_editorShown = false;
        return {};
    }
    const long current = LeadingInteger(m_list.Cell(m_selectedRow, CDBListData::kValueColumn));
    for (size_t index = 0; index < request.entries.size(); ++index) {
        if (LeadingInteger(request.entries[index]) == current)
            request.selected = static_cast<int>(index);
    }
    request.kind = EditorKind::DropDown;
    request.row = m_selectedRow;
    m_editor = EditorKind::DropDown;
    m_editorShown = true;
    return request;
}

EditorRequest CVekVarDlgLogic::OpenEditBox()
{
    EditorRequest request;
    request.kind = EditorKind::EditBox;
    request.row = m_selectedRow;
    request.text = m_list.Cell(m_selectedRow, CDBListData::kValueColumn);
    m_editor = EditorKind::EditBox;
    m_editorShown = true;
    return request;
}

double CVekVarDlgLogic::PreviousRowValue() const
{
    return ReadDecimalReal(m_list.Cell(m_selectedRow - 1, CDBListData::kValueColumn)).value_or(0.0);
}

// The maximum pulse frequency of any motor (I109 to I3209): not below 500
// nor the start frequency in the row before.
bool CVekVarDlgLogic::IsSpeedLimitRow() const
{
    return m_category == VarCategory::Motor && MotorKey(RowName()) == kSpeedLimitKey;
}

// The bounds that replace the range column's for the edit box: the maximum
// pulse frequency and the corner angle of a coordinate system.
std::optional<std::pair<double, double>> CVekVarDlgLogic::SpecialBounds() const
{
    if (m_editor != EditorKind::EditBox)
        return std::nullopt;
    if (IsSpeedLimitRow())
        return std::pair{std::max(kSpeedLimitLow, PreviousRowValue()), kSpeedLimitHigh};
    if (m_category == VarCategory::CoordSystem && m_selectedRow == kAngleRow &&
        m_selectedColumn == CDBListData::kValueColumn)
        return std::pair{0.0, kMaxAngle};
    return std::nullopt;
}

std::pair<double, double> CVekVarDlgLogic::SpinBounds() const
{
    if (const auto special = SpecialBounds())
        return *special;
    return ParseRange(m_list.Cell(m_selectedRow, CDBListData::kRangeColumn));
}

std::string CVekVarDlgLogic::SpinStep(const std::string& text, int step) const
{
    if (m_category == VarCategory::Outputs) {
        // The spin steps its buddy by itself there, within 0 to 2.
        const long value = std::clamp(LeadingInteger(text) + step, 0L, 2L);
        return std::to_string(value);
    }
    const auto [lower, upper] = SpinBounds();
    // Text that is no finite number steps from 0, like text without one.
    double value = ReadDecimalReal(text).value_or(0.0) + step;
    if (value > upper)
        value = upper;
    else if (value < lower)
        value = lower;
    return FormatFixed(value, kShownDigits);
}

bool CVekVarDlgLogic::InRange(double value) const
{
    if (IsSpeedLimitRow())
        return value >= std::max(kSpeedLimitLow, PreviousRowValue()) && value <= kSpeedLimitHigh;
    const bool valueColumn = m_selectedColumn == CDBListData::kValueColumn;
    if (m_category == VarCategory::Global && m_selectedRow == kGlobalCheckedRow && valueColumn)
        return value >= kGlobalCheckedLow && value <= kGlobalCheckedHigh;
    if (m_category == VarCategory::CoordSystem && m_selectedRow == kAngleRow && valueColumn)
        return value >= 0 && value <= kMaxAngle;
    if (m_mode != kIMode)
        return true;
    const auto [lower, upper] = ParseRange(m_list.Cell(m_selectedRow, CDBListData::kRangeColumn));
    if (lower == 0 && upper == 0)
        return true;
    return value >= lower && value <= upper;
}

CommitOutcome CVekVarDlgLogic::Commit(const std::optional<std::string>& editorText)
{
    // Only the editor the user is looking at is written: once it was hidden
    // (written, another list, refresh, scrolling) its row may name another
    // variable, and Enter from any other control must not write it again.
    if (!m_editorShown || m_selectedRow < 0 || m_selectedColumn < 0 ||
        (m_selectedRow == 0 && m_selectedColumn == 0) || m_editor == EditorKind::None ||
        m_category == VarCategory::Inputs || m_category == VarCategory::MotorIo ||
        m_selectedRow >= m_list.RowCount())
        return CommitOutcome::Nothing;

    // Without the focus nothing was read, which writes 0; "nan", "inf" and
    // the like are refused as out of range.
    const std::optional<double> value = editorText ? ReadDecimalReal(*editorText) : 0.0;
    if (!value || (m_editor == EditorKind::EditBox && !InRange(*value))) {
        m_statusTextId = VarText::kOutOfRange;
        m_statusShown = true;
        return CommitOutcome::OutOfRange;
    }

    const std::string command = RowName() + "=" + FormatFixed(*value, kWrittenDigits);
    char reply[kWriteReplySize] = {};
    m_editorShown = false;
    m_statusShown = true;
    if (!m_context.Link().Query(command.c_str(), reply, kWriteReplySize)) {
        m_statusTextId = VarText::kSetFailed;
        return CommitOutcome::Failed;
    }
    const std::string shown =
        m_category == VarCategory::Outputs ? IntegerText(*value) : FormatFixed(*value, kShownDigits);
    m_list.SetWrittenValue(m_selectedRow, shown);
    m_statusTextId = VarText::kSetSuccess;
    return CommitOutcome::Written;
}

void CVekVarDlgLogic::DropDownCancelled()
{
    if (m_editor == EditorKind::DropDown)
        m_editorShown = false;
    m_statusShown = false;
}
