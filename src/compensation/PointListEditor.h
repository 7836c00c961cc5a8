#pragma once

#include "compensation/CompensationTable.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The in-place editor of the point list's actual-value column, without the
// widgets: which row it stands on, what it holds, and what each key does to
// the cells and to the values the table is built from.
//
// The arrows store the editor's whole-number part as the row's value before
// anything else: typing "10.7" and leaving with Down keeps 10 as the value
// while the cell still shows "10.7"; Enter is the way to keep a fraction.
class CPointListEditor
{
public:
    // A list of count rows, theoretical and actual value r = q * step, cells showing r.
    void Reset(int count, int step);

    std::size_t RowCount() const { return m_points.size(); }
    const std::vector<MeasuredPoint>& Points() const { return m_points; }
    const std::string& CellText(std::size_t row) const { return m_cells.at(row); }

    // The editor over a row's actual-value cell, its content the cell's, all selected.
    void Begin(std::size_t row);
    // A click elsewhere in the list or Escape: the editor goes, nothing is written.
    void Cancel();
    // Enter: the content goes into the cell and, as a real number, into the row's value.
    void Commit();
    // Up or Down; with Ctrl the content becomes its whole number and the editor stays.
    void Arrow(bool down, bool ctrl);
    // What the user typed into the editor.
    void SetEditorText(std::string text) { m_editorText = std::move(text); }

    bool IsEditing() const { return m_row.has_value(); }
    std::optional<std::size_t> EditedRow() const { return m_row; }
    const std::string& EditorText() const { return m_editorText; }

private:
    std::vector<MeasuredPoint> m_points;
    std::vector<std::string> m_cells;
    std::optional<std::size_t> m_row;
    std::string m_editorText;
};
