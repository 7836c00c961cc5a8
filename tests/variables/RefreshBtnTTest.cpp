/*
 * Exercises CRefreshBtnT, a push button that tracks a draw state from mouse and enabled changes
 * and picks border and text colours for each state. A fixture places it inside a larger window and
 * parks the mouse outside it. Tests then read DrawState and, by grabbing the widget, the border
 * colour actually painted. They cover state changes, click delivery, the disabled look, and the
 * colour, caption and font settings.
 */
#include "variables/RefreshBtnT.h"

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using State = CRefreshBtnT::State;

// The button in a window with room around it, so the mouse can leave it.
class RefreshBtnTTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The button at 50,40 and 100 by 30 leaves room on every side; moving to 5,5 starts the
        // mouse outside it.
        m_window.resize(200, 120);
        m_button = new CRefreshBtnT(QStringLiteral("Refresh"), &m_window);
        m_button->setGeometry(50, 40, 100, 30);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        QTest::mouseMove(&m_window, QPoint(5, 5));
    }

    // The colour of the border in the middle of the top edge, as drawn.
    QColor DrawnBorder() const
    {
        // Renders the button to an image and samples the middle of the top row, where the border
        // is painted.
        const QImage image = m_button->grab().toImage();
        return image.pixelColor(image.width() / 2, 0);
    }

    QWidget m_window;
    CRefreshBtnT* m_button = nullptr;
};

TEST_F(RefreshBtnTTest, MouseMovesThroughTheStates)
{
    EXPECT_EQ(m_button->DrawState(), State::Normal);
    // Normal and Pressed both paint a grey border; only Hover paints it black.
    EXPECT_EQ(DrawnBorder(), QColor(192, 192, 192));

    QTest::mouseMove(m_button, QPoint(50, 15));
    EXPECT_EQ(m_button->DrawState(), State::Hover);
    EXPECT_EQ(DrawnBorder(), QColor(0, 0, 0));

    QTest::mousePress(m_button, Qt::LeftButton, {}, QPoint(50, 15));
    EXPECT_EQ(m_button->DrawState(), State::Pressed);
    EXPECT_EQ(DrawnBorder(), QColor(192, 192, 192));

    QTest::mouseRelease(m_button, Qt::LeftButton, {}, QPoint(50, 15));
    // Releasing while the mouse is still over the button returns to Hover, not Normal.
    EXPECT_EQ(m_button->DrawState(), State::Hover);

    QTest::mouseMove(&m_window, QPoint(5, 5));
    EXPECT_EQ(m_button->DrawState(), State::Normal);
}

TEST_F(RefreshBtnTTest, ClickStillReachesTheHandler)
{
    int clicks = 0;
    QObject::connect(m_button, &QPushButton::clicked, [&clicks] { ++clicks; });
    QTest::mouseClick(m_button, Qt::LeftButton, {}, QPoint(50, 15));
    EXPECT_EQ(clicks, 1);
}

TEST_F(RefreshBtnTTest, DisabledDrawsInFaceColourAndRevertsToNormal)
{
    m_button->SetFaceColour(QColor(230, 240, 250));
    QTest::mouseMove(m_button, QPoint(50, 15));
    ASSERT_EQ(m_button->DrawState(), State::Hover);

    // Disabling leaves Hover at once although the mouse stays over the button. The border takes
    // the face colour, and the text takes the palette's disabled button text.
    m_button->setEnabled(false);
    EXPECT_EQ(m_button->DrawState(), State::Disabled);
    const CRefreshBtnT::Colours disabled = m_button->ColoursFor(State::Disabled);
    EXPECT_EQ(disabled.border, QColor(230, 240, 250));
    EXPECT_EQ(disabled.text, m_button->palette().color(QPalette::Disabled, QPalette::ButtonText));
    EXPECT_EQ(DrawnBorder(), QColor(230, 240, 250));

    m_button->setEnabled(true);
    // Re-enabling goes to Normal even with the mouse still over the button.
    EXPECT_EQ(m_button->DrawState(), State::Normal);
}

TEST_F(RefreshBtnTTest, StateColoursAndSettings)
{
    EXPECT_EQ(m_button->FaceColour(), QColor(243, 243, 243));
    EXPECT_EQ(m_button->ColoursFor(State::Normal).text, QColor(0, 0, 0));
    EXPECT_EQ(m_button->ColoursFor(State::Hover).text, QColor(0, 139, 0));
    EXPECT_EQ(m_button->ColoursFor(State::Pressed).text, QColor(205, 0, 0));

    m_button->SetCaption(QStringLiteral("Connect Test"));
    EXPECT_EQ(m_button->text(), QStringLiteral("Connect Test"));
    m_button->SetPointFont(90, QStringLiteral("Sans Serif"));
    // The size is given in tenths of a point: 90 becomes 9.0.
    EXPECT_DOUBLE_EQ(m_button->font().pointSizeF(), 9.0);
}

} // namespace
