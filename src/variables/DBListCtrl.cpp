/*
 * Shows a CDBListData table in a QTableWidget. ShowData rebuilds every row, ShowValue refreshes a
 * single value cell, and both mark a value held over from an earlier reply through a custom item
 * role. The row delegate reads that role when painting: it draws alternating row fills, greys held
 * values and frames the current row. Column widths are set only on request or when the column
 * count changes. Five or three columns get fixed formulas, and five columns fall back to viewport
 * percentages when the formulas do not fit.
 */
#include "variables/DBListCtrl.h"

#include "app/core/ReadoutToolTip.h"
#include "variables/DBListData.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <array>

namespace {

const QColor kEvenRow(135, 206, 235);
const QColor kOddRow(255, 218, 185);
const QColor kFocusFrame(0, 0, 128);
// Grey for held values, with a lighter grey on the selection highlight.
const QColor kHeldText(105, 105, 105);
const QColor kHeldSelectedText(190, 190, 190);
// Set on a value cell whose value is held over from an earlier reply.
constexpr int kHeldRole = Qt::UserRole + 1;
constexpr int kTextIndent = 5;
constexpr int kMinColumnWidth = 20;

// Draws a cell as the list wants it: the row's fill, the text on one line,
// vertically centred, 5 pixels in from the left, and the focus row's frame.
class CRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The delegate's parent is the table, as the constructor sets it. Without a table, no row
        // counts as selected or current.
        const auto* table = qobject_cast<const QTableWidget*>(parent());
        const bool selected =
            table != nullptr && table->selectionModel()->isRowSelected(index.row(), QModelIndex());
        const QPalette& palette = option.palette;
        painter->save();
        painter->fillRect(option.rect, selected ? palette.color(QPalette::Highlight)
                                                : (index.row() % 2 == 0 ? kEvenRow : kOddRow));
        const bool held = index.data(kHeldRole).toBool();
        if (selected)
            painter->setPen(held ? kHeldSelectedText : palette.color(QPalette::HighlightedText));
        else
            painter->setPen(held ? kHeldText : QColor(0, 0, 0));
        const QRect textRect = option.rect.adjusted(kTextIndent, 0, 0, 0);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data().toString());
        // The frame is drawn in pieces: top and bottom edges on every cell, the left edge only on
        // column 0 and the right edge only on the last column, so the whole row gets one
        // rectangle.
        if (table != nullptr && table->currentRow() == index.row()) {
            painter->setPen(kFocusFrame);
            painter->drawLine(option.rect.topLeft(), option.rect.topRight());
            painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
            if (index.column() == 0)
                painter->drawLine(option.rect.topLeft(), option.rect.bottomLeft());
            if (index.column() == table->columnCount() - 1)
                painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        }
        // Restored so that the pen set here does not carry over to the next cell painted.
        painter->restore();
    }
};

} // namespace

CDBListCtrl::CDBListCtrl(QWidget* parent) : QTableWidget(parent)
{
    setObjectName(QStringLiteral("VariableList"));
    // The table is the delegate's parent, which paint relies on to find the selection and the
    // current row.
    setItemDelegate(new CRowDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setHighlightSections(false);
    // Row height is the font height plus 8, for example 24 pixels for a 16-pixel font.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    // Either scroll bar moving emits scrolled, so listeners hear of horizontal and vertical
    // scrolling alike.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CDBListCtrl::scrolled);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &CDBListCtrl::scrolled);
}

void CDBListCtrl::ShowData(const CDBListData& data, bool fillWidths)
{
    // Compared before setColumnCount changes the count, so a new column count forces the fill
    // widths.
    const bool columnsChanged = columnCount() != data.ColumnCount();
    // Clearing the rows first removes every old item, so no cell from an earlier table remains.
    setRowCount(0);
    setColumnCount(data.ColumnCount());
    QStringList headers;
    for (const std::string& header : data.Headers())
        headers << QString::fromStdString(header);
    setHorizontalHeaderLabels(headers);
    setRowCount(data.RowCount());
    for (int row = 0; row < data.RowCount(); ++row) {
        for (int column = 0; column < data.ColumnCount(); ++column) {
            // The value column goes through SetValueCell so that it gets its held flag and its
            // tooltip.
            if (column == CDBListData::kValueColumn)
                SetValueCell(data, row);
            else
                setItem(row, column, new QTableWidgetItem(QString::fromStdString(data.Cell(row, column))));
        }
    }
    // Tells the two width functions which layout applies; any other column count leaves the widths
    // as they are.
    m_shownColumns = data.ColumnCount();
    if (fillWidths || columnsChanged)
        ApplyFillWidths();
}

void CDBListCtrl::ShowValue(const CDBListData& data, int row)
{
    // Rows outside either the table or the data are ignored.
    if (row >= 0 && row < rowCount() && row < data.RowCount())
        SetValueCell(data, row);
}

bool CDBListCtrl::IsValueHeld(int row) const
{
    const QTableWidgetItem* cell = item(row, CDBListData::kValueColumn);
    // A missing cell counts as not held.
    return cell != nullptr && cell->data(kHeldRole).toBool();
}

void CDBListCtrl::SetValueCell(const CDBListData& data, int row)
{
    auto* cell = new QTableWidgetItem(QString::fromStdString(data.Cell(row, CDBListData::kValueColumn)));
    const ReadoutStamp& stamp = data.ValueStamp(row);
    // The cell counts as held when its stamp is not live; the delegate then paints its text grey.
    cell->setData(kHeldRole, !stamp.IsLive());
    cell->setToolTip(ReadoutToolTip(stamp));
    setItem(row, CDBListData::kValueColumn, cell);
}

void CDBListCtrl::ApplyFillWidths()
{
    const int width = viewport()->width();
    if (m_shownColumns == 5) {
        const std::array widths{width / 8, 3 * width / 4 - 210, width / 8, 3 * width / 4 - 406, width / 8};
        // These add up to 15W/8 - 616, wider than the list from about 330
        // pixels on, which would push the defaults out of sight: a list too
        // narrow for them gets the layout's shares instead.
        int total = 0;
        for (int part : widths)
            total += std::max(kMinColumnWidth, part);
        // At 800 pixels the widths are 100, 390, 100, 194 and 100, which total 884, so the layout
        // shares apply. At 300 pixels they are 37, 20, 37, 20 and 37 after the minimum, which
        // total 151, so these widths stay.
        if (total > width) {
            ApplyLayoutWidths();
            return;
        }
        for (int column = 0; column < 5; ++column)
            setColumnWidth(column, std::max(kMinColumnWidth, widths[static_cast<size_t>(column)]));
    } else if (m_shownColumns == 3) {
        // Three columns get a fixed 100, 542 and 100 pixels, whatever the viewport width.
        setColumnWidth(0, 100);
        setColumnWidth(1, 542);
        setColumnWidth(2, 100);
    }
}

void CDBListCtrl::ApplyLayoutWidths()
{
    const int width = viewport()->width();
    if (m_shownColumns == 5) {
        // For example, 80, 360, 80, 200 and 80 at 800 pixels, each no smaller than 20.
        const std::array percent{10, 45, 10, 25, 10};
        for (int column = 0; column < 5; ++column)
            setColumnWidth(column,
                           std::max(kMinColumnWidth, width * percent[static_cast<size_t>(column)] / 100));
    } else if (m_shownColumns == 3) {
        // These shares total 65 percent; since the last section does not stretch, the rest of the
        // viewport stays empty on the right.
        const std::array percent{10, 40, 15};
        for (int column = 0; column < 3; ++column)
            setColumnWidth(column,
                           std::max(kMinColumnWidth, width * percent[static_cast<size_t>(column)] / 100));
    }
}

QRect CDBListCtrl::CellRect(int row, int column) const
{
    // visualRect gives viewport coordinates, so the rectangle moves as the list scrolls.
    return visualRect(model()->index(row, column));
}
