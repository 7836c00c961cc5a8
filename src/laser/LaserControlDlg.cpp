/*
 * Builds the Common Laser Control window and wires it to a CLaserControlLogic, which owns the
 * values and queries the controller. Each button copies every field into a Fields record and hands
 * it to the logic, which parses, checks and sends. The logic answers through signals: they refill
 * the fields, set the status line, show the first-pulse-killer percentages, put the cursor on a
 * refused field, and enable or disable the buttons while a timed burst runs. Hiding the window
 * tells the logic, which then ends a burst that is still running.
 */
#include "laser/LaserControlDlg.h"

#include "app/core/AppContext.h"
#include "laser/DialogControls.h"
#include "link/ui/LinkHealthMonitor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace LaserDialog;

CLaserControlDlg::CLaserControlDlg(CAppContext& context, QWidget* parent) : QDialog(parent), m_logic(context)
{
    setObjectName(QStringLiteral("CLaserControlDlg"));
    // Modeless, so the rest of the application stays usable while a channel is being driven.
    setModal(false);
    // The order matters: ConnectLogic points signals at controls and ShowValues fills them, so
    // both need the controls to exist first.
    BuildControls();
    ConnectLogic(context);
    ShowValues();
}

// Destroying the m_logic member ends a running burst with the logic's signals blocked, so its
// final status reaches no control.
CLaserControlDlg::~CLaserControlDlg() = default;

void CLaserControlDlg::BuildControls()
{
    setWindowTitle(tr("Common Laser Control"));

    m_channel1 = Radio(this, tr("Channel 1"), 1524);
    m_channel2 = Radio(this, tr("Channel 2"), 1525);
    auto* channels = new QHBoxLayout;
    channels->addWidget(new QLabel(tr("Channel:"), this));
    channels->addWidget(m_channel1);
    channels->addWidget(m_channel2);
    channels->addStretch(1);

    auto* results = new QGroupBox(tr("Execution results"), this);
    m_status = StatusLine(results, 1528);
    // Shown until the first action, after which statusChanged replaces it.
    m_status->setText(tr("Please press the key"));
    auto* resultsLayout = new QVBoxLayout(results);
    resultsLayout->addWidget(m_status);

    auto* save = Button(this, tr("Confirm"), 1690);
    auto* exit = Button(this, tr("Exit"), 1645);
    // Confirm saves the parsed values through the logic and leaves the window open; a field that
    // does not parse is reported and focused instead.
    connect(save, &QPushButton::clicked, this, [this] { m_logic.Save(ReadFields()); });
    // Closing a QDialog hides it, which runs hideEvent and so ends a running burst.
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(save);
    bottom->addWidget(exit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(channels);
    layout->addWidget(BuildStandardGroup());
    layout->addWidget(BuildAdvancedGroup());
    layout->addWidget(results);
    layout->addLayout(bottom);
}

QWidget* CLaserControlDlg::BuildStandardGroup()
{
    auto* group = new QGroupBox(tr("Standard PWM control"), this);
    m_frequency = Edit(group, CLaserControlLogic::kFrequency);
    m_keepTime = Edit(group, CLaserControlLogic::kKeepTime);
    m_duty = Edit(group, CLaserControlLogic::kDuty);
    m_pulseWidth = Edit(group, CLaserControlLogic::kPulseWidth, true);
    m_fpkOn = new QCheckBox(tr("Enable FirstPulseKiller "), group);
    m_fpkOn->setObjectName(QStringLiteral("c1768"));
    m_fpkStart = Edit(group, CLaserControlLogic::kFpkStart);
    m_fpkIncrement = Edit(group, CLaserControlLogic::kFpkIncrement);
    // What the killer values come to in percent of the period, as sent.
    m_fpkStartPercent = Edit(group, 1769, true);
    m_fpkIncrementPercent = Edit(group, 1770, true);
    // The same hint goes on both read-back fields, since both hold percentages that only Open
    // fills in.
    for (QLineEdit* percent : {m_fpkStartPercent, m_fpkIncrementPercent}) {
        percent->setPlaceholderText(tr("% of period"));
        percent->setToolTip(tr("Sent as percent of the PWM period"));
    }

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Frequency(KHz):"), group), 0, 0);
    grid->addWidget(m_frequency, 0, 1);
    grid->addWidget(new QLabel(tr("Time(ms):"), group), 0, 2);
    grid->addWidget(m_keepTime, 0, 3);
    grid->addWidget(new QLabel(tr("Duty ratio(%):"), group), 1, 0);
    grid->addWidget(m_duty, 1, 1);
    grid->addWidget(new QLabel(tr("Pulse width(us):"), group), 1, 2);
    grid->addWidget(m_pulseWidth, 1, 3);
    grid->addWidget(m_fpkOn, 2, 0, 1, 4);
    grid->addWidget(new QLabel(tr("FPK start pulse(us):"), group), 3, 0);
    grid->addWidget(m_fpkStart, 3, 1);
    grid->addWidget(m_fpkStartPercent, 3, 2);
    grid->addWidget(new QLabel(tr("FPK pulse increment(us):"), group), 4, 0);
    grid->addWidget(m_fpkIncrement, 4, 1);
    grid->addWidget(m_fpkIncrementPercent, 4, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    m_open = Button(group, tr("Open Laser"), 1021);
    auto* close = Button(group, tr("Close Laser"), 1413);
    m_keep = Button(group, tr("Keep Laser"), 1415);
    // Open and Keep use every field; Close is handed the fields too, but the logic reads only the
    // channel from them.
    connect(m_open, &QPushButton::clicked, this, [this] { m_logic.Open(ReadFields()); });
    connect(close, &QPushButton::clicked, this, [this] { m_logic.Close(ReadFields()); });
    connect(m_keep, &QPushButton::clicked, this, [this] { m_logic.Keep(ReadFields()); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_open);
    buttons->addWidget(close);
    buttons->addWidget(m_keep);

    auto* layout = new QVBoxLayout(group);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // Recomputes the pulse width on each keystroke in either field, from the texts as typed rather
    // than from stored values.
    connect(m_frequency, &QLineEdit::textChanged, this, &CLaserControlDlg::ShowPulseWidth);
    connect(m_duty, &QLineEdit::textChanged, this, &CLaserControlDlg::ShowPulseWidth);
    return group;
}

QWidget* CLaserControlDlg::BuildAdvancedGroup()
{
    auto* group = new QGroupBox(tr("Advanced PWM Cotrol"), this);
    m_ha = Edit(group, CLaserControlLogic::kHA);
    m_la = Edit(group, CLaserControlLogic::kLA);
    m_delayA = Edit(group, CLaserControlLogic::kDelayA);
    m_abNum = Edit(group, CLaserControlLogic::kABNum);
    m_hb = Edit(group, CLaserControlLogic::kHB);
    m_lb = Edit(group, CLaserControlLogic::kLB);
    auto* grid = new QGridLayout;
    const std::pair<QString, QLineEdit*> cells[] = {
        {tr("H_A:"), m_ha},       {tr("L_A:"), m_la}, {tr("DELAY_A:"), m_delayA},
        {tr("AB_NUM:"), m_abNum}, {tr("H_B:"), m_hb}, {tr("L_B:"), m_lb},
    };
    int index = 0;
    for (const auto& [label, edit] : cells) {
        // Two label-edit pairs per row: index 3, AB_NUM, lands on row 3 / 2 = 1 in column (3 % 2)
        // × 2 = 2, with its edit in column 3.
        const int row = index / 2;
        const int column = (index % 2) * 2;
        grid->addWidget(new QLabel(label, group), row, column);
        grid->addWidget(edit, row, column + 1);
        ++index;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto* open = Button(group, tr("Open Laser"), 1024);
    auto* close = Button(group, tr("Close Laser"), 1025);
    connect(open, &QPushButton::clicked, this, [this] { m_logic.AdvancedOpen(ReadFields()); });
    // Takes no fields: it switches off the channel stored in the logic's values, which is the one
    // last read or closed, not necessarily the radio button now checked.
    connect(close, &QPushButton::clicked, this, [this] { m_logic.AdvancedClose(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(open);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(group);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    return group;
}

void CLaserControlDlg::ConnectLogic(CAppContext& context)
{
    // Goes straight to the label, so the status line always shows the logic's latest status text.
    connect(&m_logic, &CLaserControlLogic::statusChanged, m_status, &QLabel::setText);
    connect(&m_logic, &CLaserControlLogic::valuesChanged, this, &CLaserControlDlg::ShowValues);
    connect(&m_logic, &CLaserControlLogic::fpkPercentsChanged, this, &CLaserControlDlg::ShowFpkPercents);
    connect(&m_logic, &CLaserControlLogic::focusField, this, [this](int id) { FocusControl(this, id); });
    connect(&m_logic, &CLaserControlLogic::keepingChanged, this, &CLaserControlDlg::ShowKeeping);
    // Without a monitor, no link changes reach the logic. A switch-off owed from a failed close is
    // then not retried on reconnect, and a burst is not ended on link loss.
    if (const CLinkHealthMonitor* health = context.LinkHealth())
        connect(health, &CLinkHealthMonitor::StateChanged, &m_logic, &CLaserControlLogic::FollowLinkState);
}

CLaserControlLogic::Fields CLaserControlDlg::ReadFields() const
{
    // Copies each text exactly as typed; parsing and range checks belong to the logic.
    CLaserControlLogic::Fields fields;
    fields.frequency = m_frequency->text();
    fields.keepTime = m_keepTime->text();
    fields.ha = m_ha->text();
    fields.delayA = m_delayA->text();
    fields.hb = m_hb->text();
    fields.la = m_la->text();
    fields.abNum = m_abNum->text();
    fields.lb = m_lb->text();
    fields.duty = m_duty->text();
    fields.fpkStart = m_fpkStart->text();
    fields.fpkIncrement = m_fpkIncrement->text();
    // Channel 1 in the record only when the second radio button is checked, otherwise 0.
    fields.channel = m_channel2->isChecked() ? 1 : 0;
    fields.fpkOn = m_fpkOn->isChecked();
    return fields;
}

void CLaserControlDlg::ShowValues()
{
    const CLaserControlLogic::Fields shown = m_logic.Shown();
    m_frequency->setText(shown.frequency);
    m_keepTime->setText(shown.keepTime);
    m_ha->setText(shown.ha);
    m_delayA->setText(shown.delayA);
    m_hb->setText(shown.hb);
    m_la->setText(shown.la);
    m_abNum->setText(shown.abNum);
    m_lb->setText(shown.lb);
    m_duty->setText(shown.duty);
    m_fpkStart->setText(shown.fpkStart);
    m_fpkIncrement->setText(shown.fpkIncrement);
    (shown.channel == 1 ? m_channel2 : m_channel1)->setChecked(true);
    m_fpkOn->setChecked(shown.fpkOn);
    // setText emits textChanged only when the text changes; this call also covers values that
    // stayed the same.
    ShowPulseWidth();
}

void CLaserControlDlg::ShowPulseWidth()
{
    // Stays empty while either text does not parse or the frequency is not above 0.
    m_pulseWidth->setText(CLaserControlLogic::PulseWidthText(m_frequency->text(), m_duty->text()));
}

void CLaserControlDlg::ShowFpkPercents()
{
    // The logic fills these only in Open, after the killer values passed their checks.
    m_fpkStartPercent->setText(m_logic.FpkStartPercent());
    m_fpkIncrementPercent->setText(m_logic.FpkIncrementPercent());
}

void CLaserControlDlg::ShowKeeping(bool keeping)
{
    // Close Laser stays: it ends the burst early.
    m_open->setEnabled(!keeping);
    // Keep is disabled as well: the logic ignores Keep while a burst runs, and Open on the same
    // channel stops the burst's timer.
    m_keep->setEnabled(!keeping);
}

void CLaserControlDlg::hideEvent(QHideEvent* event)
{
    // The logic is told before the base class handles the hide. EndKeep does nothing unless the
    // burst timer is still running.
    m_logic.WindowClosed();
    QDialog::hideEvent(event);
}
