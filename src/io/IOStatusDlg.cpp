/*
 * Shows input lamps in three groups, the general inputs and the low and high extended words, each
 * with an error line below, and repaints them whenever the logic emits lampsChanged. Showing and
 * hiding the window are passed to the logic through SetShown. Each lamp's lit and held look both
 * come from the logic's LampState for that bit.
 */
#include "io/IOStatusDlg.h"

#include "app/core/ReadoutToolTip.h"
#include "io/IoLamp.h"
#include "io/IoTexts.h"
#include "io/LegendLabel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr InputGroup kGroups[] = {InputGroup::General, InputGroup::ExtLow, InputGroup::ExtHigh};
constexpr int kLampsPerRow = 8;

} // namespace

CIOStatusDlg::CIOStatusDlg(CAppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), m_logic(context)
{
    setObjectName(QStringLiteral("IOStatusDlg"));
    setWindowTitle(tr("I/O Input status"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeGroup(InputGroup::General, tr("Common I/O Input(GPIN)")));
    layout->addWidget(MakeGroup(InputGroup::ExtLow, tr("Extend I/O Input low 32-bit(EXIN L32)")));
    layout->addWidget(MakeGroup(InputGroup::ExtHigh, tr("Extend I/O Input high 32-bit(EXIN H32)")));
    layout->addWidget(MakeLegend());
    for (const InputGroup group : kGroups) {
        QLabel* error = MakeErrorLabel(this);
        error->setObjectName(QStringLiteral("Error%1").arg(static_cast<int>(group)));
        // The error text is fixed per group here; PaintLamps only toggles its visibility.
        error->setText(IoTexts().Text(CIOStatusLogic::ErrorTextId(group)));
        m_errors[static_cast<size_t>(group)] = error;
        layout->addWidget(error);
    }
    layout->addStretch(1);
    connect(&m_logic, &CIOStatusLogic::lampsChanged, this, &CIOStatusDlg::PaintLamps);
    // Painted once before any reading, which also sets each error line's first visibility.
    PaintLamps();
}

CIOStatusDlg::~CIOStatusDlg() = default;

CIoLamp* CIOStatusDlg::Lamp(InputGroup group, int bit) const
{
    const auto& lamps = m_lamps[static_cast<size_t>(group)];
    // A bit outside the group's lamps gives null rather than failing.
    return bit >= 0 && bit < static_cast<int>(lamps.size()) ? lamps[static_cast<size_t>(bit)] : nullptr;
}

void CIOStatusDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_logic.SetShown(true);
}

void CIOStatusDlg::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_logic.SetShown(false);
}

QGroupBox* CIOStatusDlg::MakeGroup(InputGroup group, const QString& title)
{
    auto* box = new QGroupBox(title, this);
    auto* grid = new QGridLayout(box);
    auto& lamps = m_lamps[static_cast<size_t>(group)];
    const int count = CIOStatusLogic::LampCount(group);
    for (int bit = 0; bit < count; ++bit) {
        const int row = bit / kLampsPerRow;
        if (bit % kLampsPerRow == 0) {
            // A label heads every eighth lamp: bit 8 starts row 1 under the label bit 8~15.
            grid->addWidget(new QLabel(tr("bit %1~%2:").arg(bit).arg(bit + kLampsPerRow - 1), box), row, 0);
        }
        auto* lamp = new CIoLamp(box);
        lamp->setObjectName(QStringLiteral("Lamp%1_%2").arg(static_cast<int>(group)).arg(bit));
        // Column 0 holds the row label, so the lamps take columns 1..8.
        grid->addWidget(lamp, row, 1 + bit % kLampsPerRow, Qt::AlignCenter);
        lamps.push_back(lamp);
    }
    // Column 9 takes the spare width, keeping the lamps packed to the left.
    grid->setColumnStretch(kLampsPerRow + 1, 1);
    m_groups[static_cast<size_t>(group)] = box;
    return box;
}

QWidget* CIOStatusDlg::MakeLegend()
{
    auto* legend = new QWidget(this);
    auto* row = new QHBoxLayout(legend);
    row->setContentsMargins(0, 0, 0, 0);
    auto* red = new CIoLamp(legend);
    red->SetLit(true);
    auto* green = new CIoLamp(legend);
    green->SetLit(false);
    row->addWidget(red);
    row->addWidget(MakeLegendLabel(tr("Red represents a signal state"), legend));
    row->addSpacing(16);
    row->addWidget(green);
    row->addWidget(MakeLegendLabel(tr("Green is no signal state"), legend));
    row->addStretch(1);
    return legend;
}

void CIOStatusDlg::PaintLamps()
{
    for (const InputGroup group : kGroups) {
        const QString toolTip = ReadoutToolTip(m_logic.Readout(group));
        m_groups[static_cast<size_t>(group)]->setToolTip(toolTip);
        const auto& lamps = m_lamps[static_cast<size_t>(group)];
        for (int bit = 0; bit < static_cast<int>(lamps.size()); ++bit) {
            const LampState state = m_logic.Lamp(group, bit);
            // Lit for Signal and HeldSignal; the second argument marks the held states, so
            // HeldNoSignal gives an unlit lamp drawn as held.
            lamps[static_cast<size_t>(bit)]->SetLit(
                state == LampState::Signal || state == LampState::HeldSignal,
                state == LampState::HeldSignal || state == LampState::HeldNoSignal);
        }
        m_errors[static_cast<size_t>(group)]->setVisible(m_logic.IsErrorShown(group));
    }
}
