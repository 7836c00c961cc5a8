/*
 * Keeps three parallel states: the points the table is built from, the cell strings shown, and the
 * optional edited row together with its text. Begin loads a cell into the editor. Commit, Cancel
 * and Arrow leave the row, and Arrow may also move to a neighbouring row.
 */
#include "compensation/PointListEditor.h"

#include "app/base/DecimalText.h"

void CPointListEditor::Reset(int count, int step)
{
    m_row.reset();
    m_editorText.clear();
    // A negative count gives an empty list. The product is taken in long long, so count 3 with
    // step 5 gives 0, 5, 10 and cells "0", "5", "10".
    const auto rows = static_cast<std::size_t>(count > 0 ? count : 0);
    m_points.assign(rows, {});
    m_cells.assign(rows, {});
    for (std::size_t q = 0; q < rows; ++q) {
        const long long r = static_cast<long long>(q) * step;
        m_points[q] = {static_cast<double>(r), static_cast<double>(r)};
        m_cells[q] = std::to_string(r);
    }
}

void CPointListEditor::Begin(std::size_t row)
{
    // An out-of-range row leaves any current editing untouched.
    if (row >= m_cells.size())
        return;
    m_row = row;
    m_editorText = m_cells[row];
}

void CPointListEditor::Cancel()
{
    m_row.reset();
}

void CPointListEditor::Commit()
{
    if (!m_row)
        return;
    m_cells[*m_row] = m_editorText;
    m_points[*m_row].actual = ReadDecimalDouble(m_editorText);
    m_row.reset();
}

void CPointListEditor::Arrow(bool down, bool ctrl)
{
    if (!m_row)
        return;
    const std::size_t row = *m_row;
    const std::int32_t whole = ReadDecimalInt(m_editorText);
    // This runs before the Ctrl and edge checks, so the row's value is truncated even when the
    // editor does not move.
    m_points[row].actual = whole;
    if (ctrl) {
        m_editorText = std::to_string(whole);
        return;
    }
    // At the first or last row the editor stays put and the cell is not written.
    const bool atEnd = down ? row + 1 >= m_cells.size() : row == 0;
    if (atEnd)
        return;
    // Empty text leaves the cell as it was.
    if (!m_editorText.empty())
        m_cells[row] = m_editorText;
    Begin(down ? row + 1 : row - 1);
}
