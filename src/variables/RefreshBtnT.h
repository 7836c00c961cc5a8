#pragma once

#include <QColor>
#include <QPushButton>

// A flat push button that lights up under the mouse: rounded face, a raised
// inner edge unless pressed, and border and caption colours by state.
class CRefreshBtnT : public QPushButton
{
    Q_OBJECT

public:
    enum class State
    {
        Normal = 0,
        Hover = 1,
        Pressed = 2,
        Disabled = 3,
    };

    struct Colours
    {
        QColor border;
        QColor text;
    };

    explicit CRefreshBtnT(QWidget* parent = nullptr);
    explicit CRefreshBtnT(const QString& caption, QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    // Size in tenths of a point, as dialog fonts are given.
    void SetPointFont(int tenthsOfPoint, const QString& face);
    void SetFaceColour(const QColor& colour);

    QColor FaceColour() const { return m_faceColour; }
    // The state the button draws in: Disabled whenever it is disabled.
    State DrawState() const;
    Colours ColoursFor(State state) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void SetState(State state);
    void PaintRaisedEdge(QPainter& painter, const QRect& rect) const;
    void PaintFocus(QPainter& painter, const QColor& colour) const;

    State m_state = State::Normal;
    QColor m_normalTextColour = QColor(0, 0, 0);
    QColor m_faceColour = QColor(243, 243, 243);
};
