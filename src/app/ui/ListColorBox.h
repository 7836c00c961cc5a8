#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QString>
#include <vector>

// A list whose lines carry their own text colours, word-wrapped to the list's
// width with variable line heights (the terminal transcript, the position
// monitor, the I/O test log). Single selection, a caret with a focus
// rectangle, optional separator lines.
//
// It keeps the lines itself so that every line costs the same whatever the
// list holds: adding a line measures that line only and extends a table of
// line tops, scrolling to the end and painting look at the visible lines
// only. A new width re-measures only lines too long for one row.
class CListColorBox : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr int kTextIndent = 5;
    static QColor SelectionColour() { return QColor(0, 100, 200); }
    static QColor SeparatorColour() { return QColor(59, 137, 203); }

    explicit CListColorBox(bool separatorLines = false, QWidget* parent = nullptr);

    // Appends a line; returns its index.
    int AddLine(const QString& text, const QColor& colour);
    // Inserts before index (index -1 or the line count: at the end); returns
    // the new line's index, or -1 without inserting for any other index.
    int InsertLine(int index, const QString& text, const QColor& colour);
    bool DeleteLine(int index);
    void ResetContent();

    int GetCount() const { return static_cast<int>(m_lines.size()); }
    QString GetText(int index) const;
    // The line's colour; an invalid colour for an index out of range.
    QColor GetLineColour(int index) const;

    int GetCurSel() const { return m_selection; }
    void SetCurSel(int index); // -1 clears the selection

    int GetTopIndex() const;
    void SetTopIndex(int index);
    void EnsureVisible(int index);
    void ScrollToEnd();

    bool HasSeparatorLines() const { return m_separatorLines; }
    void SetUseTabStops(bool on);
    bool UsesTabStops() const { return m_useTabStops; }
    void SetBackgroundColour(const QColor& colour);

    // Viewport coordinates; -1 and an empty rectangle outside the lines.
    int LineAt(const QPoint& point) const;
    QRect LineRect(int index) const;

    QSize sizeHint() const override;

signals:
    void currentLineChanged(int index);
    void lineDoubleClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    static QColor ReadableOn(const QColor& text, const QColor& fill);
    struct Line
    {
        QString text;
        QColor colour;
        QSize natural; // unwrapped size
    };

    int TextFlags(bool wrap) const;
    int TextWidth() const;
    void Measure(Line& line) const;
    int HeightAt(const Line& line, int width) const;
    void RemeasureAll();
    void EnsureLayout() const;
    void InvalidateLayout();
    int TotalHeight() const;
    void UpdateScrollBar();
    void Select(int index, bool notify);
    void PaintLine(QPainter& painter, int index, int y) const;
    void PaintFocus(QPainter& painter, const QRect& rect, const QColor& colour) const;

    std::vector<Line> m_lines;
    // Line heights and tops (in list coordinates) for the text width
    // m_layoutWidth; recomputed lazily when the width or font changes.
    mutable std::vector<int> m_heights;
    mutable std::vector<int> m_tops;
    mutable int m_layoutWidth = -1;
    bool m_separatorLines;
    bool m_useTabStops = false;
    int m_selection = -1;
    int m_caret = 0;
};
