/*
 * A dialog over a CCapacitanceFrequencyLogic that it owns. The query button and the check box call
 * into the logic, and the logic's signals call ShowReadout, which refills the field, tooltip and
 * note from the logic's state. The show and hide events tell the logic whether the window is
 * visible, which the logic's timer needs before it can run. Signals are connected before
 * Initialise, so the first query's result and any auto-query tick reach the widgets.
 */
#include "laser/CapacitancefrequencyDlg.h"

#include "app/core/AppContext.h"
#include "app/core/ReadoutToolTip.h"
#include "laser/DialogControls.h"
#include "link/ui/LinkHealthMonitor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace LaserDialog;

CapacitancefrequencyDlg::CapacitancefrequencyDlg(CAppContext& context, QWidget* parent)
    : QDialog(parent), m_logic(context)
{
    setObjectName(QStringLiteral("CapacitancefrequencyDlg"));
    setModal(false);
    BuildControls();
    connect(&m_logic, &CCapacitanceFrequencyLogic::readoutChanged, this,
            &CapacitancefrequencyDlg::ShowReadout);
    connect(&m_logic, &CCapacitanceFrequencyLogic::autoQueryChanged, this, [this](bool on) {
        // The check box's toggled signal is blocked while it mirrors the logic, so the change is
        // not sent back into SetAutoQuery.
        const QSignalBlocker blocker(m_autoQuery);
        m_autoQuery->setChecked(on);
        ShowReadout();
    });
    // Link state changes go straight to the logic; without a health monitor no such changes
    // arrive.
    if (const CLinkHealthMonitor* health = context.LinkHealth())
        connect(health, &CLinkHealthMonitor::StateChanged, &m_logic,
                &CCapacitanceFrequencyLogic::FollowLinkState);
    // The window is not shown yet at this point, so even when auto query gets ticked the timer
    // waits for showEvent.
    m_logic.Initialise();
}

void CapacitancefrequencyDlg::BuildControls()
{
    setWindowTitle(tr("Frequency of the capacitor of the adjuster"));
    m_frequency = Edit(this, 1745, true);
    // The width of 28 zeros leaves more room than the ten-digit minimum that Edit sets, because a
    // reply can be longer text.
    m_frequency->setMinimumWidth(m_frequency->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 28);
    auto* query = Button(this, tr("query"), 1742);
    m_autoQuery = new QCheckBox(tr("auto_query"), this);
    // Named "c1743" to match the "c<id>" names that Edit and Button give their controls.
    m_autoQuery->setObjectName(QStringLiteral("c1743"));
    connect(query, &QPushButton::clicked, this, [this] { m_logic.QueryNow(); });
    connect(m_autoQuery, &QCheckBox::toggled, this, [this](bool on) { m_logic.SetAutoQuery(on); });
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("note"));
    m_note->setWordWrap(true);

    auto* grid = new QGridLayout;
    auto* label = new QLabel(tr("Frequency:"), this);
    label->setObjectName(QStringLiteral("c1744"));
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_frequency, 0, 1);
    grid->addWidget(query, 0, 2);
    grid->addWidget(m_autoQuery, 1, 1);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_note);
    // Wide enough for its long title.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 120);
}

void CapacitancefrequencyDlg::ShowReadout()
{
    const CHeldReadout<QString>& readout = m_logic.Readout();
    const ReadoutStamp stamp = m_logic.ShownStamp();
    m_frequency->setText(readout.Value());
    QPalette palette = m_frequency->palette();
    // The normal text colour comes from the dialog's palette, not the edit's, because the edit's
    // palette may still carry the grey from an earlier call.
    const QPalette normal = QDialog::palette();
    // Grey as the motor panes grey a value the controller did not confirm.
    palette.setColor(QPalette::Text, stamp.IsLive() ? normal.color(QPalette::Text) : QColor(150, 150, 150));
    m_frequency->setPalette(palette);
    m_frequency->setToolTip(ReadoutToolTip(stamp));
    m_note->setText(m_logic.Note());
    // An empty note is hidden so that it takes no room in the layout.
    m_note->setVisible(!m_note->text().isEmpty());
}

void CapacitancefrequencyDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The logic can start its timer now; the field is then refreshed on every showing.
    m_logic.SetWindowShown(true);
    ShowReadout();
}

void CapacitancefrequencyDlg::hideEvent(QHideEvent* event)
{
    // The logic is told first, so its timer stops before the base class hides the window.
    m_logic.SetWindowShown(false);
    QDialog::hideEvent(event);
}
