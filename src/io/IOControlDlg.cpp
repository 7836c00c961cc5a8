/*
 * Lays out one checkable button per output bit in three groups, general output and the low and
 * high extended words, beside a legend and the loop-back, Refresh and Exit buttons. A click on a
 * box asks the logic to flip that bit; when the logic emits boxesChanged, ShowBoxes sets every
 * box's checked state from what the logic reports, not from the click, and gives each group its
 * readout tooltip. Each show the program asks for refreshes from the controller.
 */
#include "io/IOControlDlg.h"

#include "app/core/ReadoutToolTip.h"
#include "io/LegendLabel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The order in which ShowBoxes walks the groups; each group indexes m_groups by its enum value.
constexpr OutputGroup kGroups[] = {OutputGroup::General, OutputGroup::ExtLow, OutputGroup::ExtHigh};
// Eight boxes a row: bit 13 lands in row 1, column 5.
constexpr int kBoxesPerRow = 8;

QPushButton* MakeBox(const QString& text, QWidget* parent)
{
    auto* box = new QPushButton(text, parent);
    box->setCheckable(true);
    box->setAutoDefault(false);
    // Tab focus only, so clicking a box does not move the keyboard focus onto it.
    box->setFocusPolicy(Qt::TabFocus);
    return box;
}

// A legend box that shows one state and cannot be switched.
QPushButton* MakeLegendBox(const QString& text, bool pressed, QWidget* parent)
{
    QPushButton* box = MakeBox(text, parent);
    box->setChecked(pressed);
    // Mouse events pass through, so a legend box can be neither clicked nor toggled, and NoFocus
    // keeps it out of the tab chain.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

} // namespace

CIOControlDlg::CIOControlDlg(CAppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), m_logic(context)
{
    setObjectName(QStringLiteral("IOControlDlg"));
    setWindowTitle(tr("IO Output control"));
    // A switched-on output must stand out from the others at a glance; the
    // style's own checked look is too faint for a grid of 88.
    setStyleSheet(QStringLiteral("QPushButton:checked { background-color: rgb(0, 120, 60); color: white; "
                                 "font-weight: bold; border: 1px solid rgb(0, 80, 40); border-radius: 3px; "
                                 "padding: 3px 6px; }"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeGroup(OutputGroup::General, tr("Generic IO output(GPOUT)")));
    layout->addWidget(MakeGroup(OutputGroup::ExtLow, tr("Extended IO output low 32 bits(EXOUT L32)")));
    layout->addWidget(MakeGroup(OutputGroup::ExtHigh, tr("Extended IO output high 32 bits(EXOUT H24)")));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(MakeLegend(), 1);
    m_refresh = new QPushButton(tr("Refresh"), this);
    m_refresh->setObjectName(QStringLiteral("Refresh"));
    m_loopBackTest = new QPushButton(tr("Loop-back Test..."), this);
    m_loopBackTest->setObjectName(QStringLiteral("LoopBackTest"));
    auto* exit = new QPushButton(tr("Exit"), this);
    exit->setObjectName(QStringLiteral("Exit"));
    bottom->addWidget(m_loopBackTest, 0, Qt::AlignBottom);
    bottom->addWidget(m_refresh, 0, Qt::AlignBottom);
    bottom->addWidget(exit, 0, Qt::AlignBottom);
    layout->addLayout(bottom);
    connect(m_refresh, &QPushButton::clicked, &m_logic, &CIOControlLogic::Refresh);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_loopBackTest, &QPushButton::clicked, this, &CIOControlDlg::loopBackTestRequested);
    connect(&m_logic, &CIOControlLogic::boxesChanged, this, &CIOControlDlg::ShowBoxes);
}

void CIOControlDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show, sent by the window system as when a minimised window is restored, keeps
    // the boxes as they are without asking the controller.
    if (!event->spontaneous())
        m_logic.Refresh();
}

QGroupBox* CIOControlDlg::MakeGroup(OutputGroup group, const QString& title)
{
    auto* frame = new QGroupBox(title, this);
    auto* grid = new QGridLayout(frame);
    grid->setSpacing(3);
    // The boxes of all groups share one index range in m_boxes, each group starting at FirstBox.
    const int first = CIOControlLogic::FirstBox(group);
    // The high word's boxes are numbered on from the low word's.
    const int firstNumber = group == OutputGroup::ExtHigh ? 32 : 0;
    for (int bit = 0; bit < CIOControlLogic::BoxCount(group); ++bit) {
        const int index = first + bit;
        // Bit 3 of the high word is labelled bit 35.
        QPushButton* box = MakeBox(tr("bit %1").arg(firstNumber + bit), frame);
        box->setObjectName(QStringLiteral("Box%1").arg(10000 + index));
        grid->addWidget(box, bit / kBoxesPerRow, bit % kBoxesPerRow);
        // The checkable box toggles at once on a click; its shown state is set again from the
        // logic the next time ShowBoxes runs.
        connect(box, &QPushButton::clicked, this, [this, index] { m_logic.Flip(index); });
        m_boxes[static_cast<size_t>(index)] = box;
    }
    m_groups[static_cast<size_t>(group)] = frame;
    return frame;
}

QWidget* CIOControlDlg::MakeLegend()
{
    auto* legend = new QWidget(this);
    auto* grid = new QGridLayout(legend);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(MakeLegendBox(tr("bit xx"), true, legend), 0, 0);
    grid->addWidget(MakeLegendLabel(tr("Press the output signal switch"), legend), 0, 1);
    grid->addWidget(MakeLegendBox(tr("bit xx"), false, legend), 1, 0);
    grid->addWidget(MakeLegendLabel(tr("Bounce off the output signal state"), legend), 1, 1);
    // The empty third column takes the spare width, keeping the legend packed to the left.
    grid->setColumnStretch(2, 1);
    return legend;
}

void CIOControlDlg::ShowBoxes()
{
    for (const OutputGroup group : kGroups) {
        // One tooltip per group, built from that group's readout stamp, goes on the frame and on
        // each of its boxes.
        const QString toolTip = ReadoutToolTip(m_logic.Readout(group));
        m_groups[static_cast<size_t>(group)]->setToolTip(toolTip);
        const int first = CIOControlLogic::FirstBox(group);
        for (int bit = 0; bit < CIOControlLogic::BoxCount(group); ++bit) {
            QPushButton* box = m_boxes[static_cast<size_t>(first + bit)];
            box->setChecked(m_logic.IsPressed(first + bit));
            box->setToolTip(toolTip);
        }
    }
}
