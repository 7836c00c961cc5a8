#pragma once

#include "app/core/ScrollLayout.h"

#include <QWidget>

class QScrollBar;

// A child dialog that fills a docking pane and scrolls when the pane is
// smaller than the dialog's layout. Derived dialogs put their controls on
// Content(); the content is at least the full size and stretches with a
// larger pane. The full size is the dialog's size at its first resize; a
// dialog placed in a pane before it is shown should call SetFullSize with
// its layout's size (for example Content()->sizeHint()) instead.
class CScrollDialog : public QWidget
{
    Q_OBJECT

public:
    explicit CScrollDialog(QWidget* parent = nullptr);

    QWidget* Content() const { return m_content; }
    void SetFullSize(const QSize& size);

    const CScrollLayout& Layout() const { return m_layout; }
    QScrollBar* HorizontalBar() const { return m_hbar; }
    QScrollBar* VerticalBar() const { return m_vbar; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void OnBarAction(CScrollAxis& axis, QScrollBar* bar, int action);
    void ApplyLayout();
    void PlaceBars();
    void PlaceContent();

    CScrollLayout m_layout;
    QWidget* m_content;
    QScrollBar* m_hbar;
    QScrollBar* m_vbar;
};
