#pragma once

#include <QTableWidget>

class CDBListData;

// The variable list: a report list with full-row selection and grid lines
// whose rows are drawn by hand (alternating sky blue and peach, the selected
// row in the highlight colours, the focus row framed in navy) and filled from
// a CDBListData. A value that did not come from the controller's last reply
// is drawn grey and says why on hover.
class CDBListCtrl : public QTableWidget
{
    Q_OBJECT

public:
    explicit CDBListCtrl(QWidget* parent = nullptr);

    // Shows the data's headers and cells; with fillWidths the column widths
    // are set as a fresh fill sets them.
    void ShowData(const CDBListData& data, bool fillWidths);
    // Shows the row's value cell as the data now holds it.
    void ShowValue(const CDBListData& data, int row);
    // Whether the value cell is drawn as held over (stale or offline).
    bool IsValueHeld(int row) const;
    // The widths a fill gives (from the client width) and those the layout
    // gives (percentages of it).
    void ApplyFillWidths();
    void ApplyLayoutWidths();
    // The rectangle of a cell in the viewport's coordinates.
    QRect CellRect(int row, int column) const;

signals:
    // The list finished scrolling.
    void scrolled();

private:
    void SetValueCell(const CDBListData& data, int row);

    int m_shownColumns = 0;
};
