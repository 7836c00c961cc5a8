/*
 * A dialog over a CFiberLaserLogic that it owns. Every button reads all the fields through
 * ReadFields and hands them to one action of the logic. The logic reports back through
 * statusChanged, valuesChanged, captionsChanged and focusField, which go to the status line,
 * ShowValues, ShowCaptions and FocusControl. The fields are refilled from the logic's Shown values
 * whenever those values change. The constructor builds and connects the controls, then fills
 * values, captions and status once.
 */
#include "laser/FiberLaserCtrlDlg.h"

#include "laser/DialogControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

using namespace LaserDialog;
using Switch = CFiberLaserLogic::Switch;

CFiberLaserCtrlDlg::CFiberLaserCtrlDlg(CAppContext& context, QWidget* parent)
    : QDialog(parent), m_logic(context)
{
    setObjectName(QStringLiteral("CFiberLaserCtrlDlg"));
    setModal(false);
    BuildControls();
    ConnectLogic();
    ShowValues();
    ShowCaptions();
    m_status->setText(m_logic.Status());
}

void CFiberLaserCtrlDlg::BuildControls()
{
    setWindowTitle(tr("MOPA Fiber laser control"));

    auto* channels = new QGroupBox(tr("Channel :"), this);
    m_channel1 = Radio(channels, tr("Channel1"), 1526);
    m_channel2 = Radio(channels, tr("Channel2"), 1527);
    auto* channelLayout = new QHBoxLayout(channels);
    channelLayout->addWidget(m_channel1);
    channelLayout->addWidget(m_channel2);
    channelLayout->addStretch(1);

    auto* tips = new QHBoxLayout;
    auto* tipsLabel = new QLabel(tr("Tips:"), this);
    tipsLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_status = StatusLine(this, 1023);
    tips->addWidget(tipsLabel);
    tips->addWidget(m_status, 1);

    auto* confirm = Button(this, tr("Confirm"), 1);
    auto* cancel = Button(this, tr("Cancel"), 2);
    connect(confirm, &QPushButton::clicked, this, [this] {
        // The window hides only when every field parses; otherwise the logic has already warned
        // and asked for focus on the failed field, and the window stays open.
        if (m_logic.Confirm(ReadFields()))
            hide();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        // Cancel only resets the status to the welcome text; the typed fields and the logic's
        // values are left as they are.
        m_logic.Cancel();
        hide();
    });
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(confirm);
    bottom->addWidget(cancel);

    m_status->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(channels);
    QWidget* frequency = BuildFrequencyGroup();
    QWidget* power = BuildPowerGroup();
    // This runs after both groups are built, because it reads their grid layouts; the
    // other-settings group is not aligned.
    AlignValueLabels({frequency, power});
    layout->addWidget(frequency);
    layout->addWidget(power);
    layout->addWidget(BuildOtherGroup());
    layout->addLayout(tips);
    layout->addLayout(bottom);
}

void CFiberLaserCtrlDlg::AlignValueLabels(std::initializer_list<QWidget*> groups)
{
    // The labels of the first column take the width of the widest, so that
    // the fields of both groups line up.
    std::vector<QLabel*> labels;
    int width = 0;
    for (QWidget* group : groups) {
        auto* grid = qobject_cast<QGridLayout*>(group->layout());
        // A group without a grid layout is skipped, as is any column-0 cell that is empty or does
        // not hold a label.
        for (int row = 0; grid != nullptr && row < grid->rowCount(); ++row) {
            QLayoutItem* item = grid->itemAtPosition(row, 0);
            if (auto* label = item != nullptr ? qobject_cast<QLabel*>(item->widget()) : nullptr) {
                labels.push_back(label);
                // If the widest label hint is 120 pixels, every collected label gets a minimum
                // width of 120.
                width = std::max(width, label->sizeHint().width());
            }
        }
    }
    for (QLabel* label : labels)
        label->setMinimumWidth(width);
}

QWidget* CFiberLaserCtrlDlg::BuildFrequencyGroup()
{
    auto* group = new QGroupBox(tr("Settings frequency"), this);
    // The edit ids are the logic's constants, the same ids the logic sends through focusField, so
    // FocusControl finds these edits.
    m_frequency = Edit(group, CFiberLaserLogic::kFrequency);
    m_duty = Edit(group, CFiberLaserLogic::kDuty);
    auto* set = Button(group, tr("Confirm"), 1408);
    connect(set, &QPushButton::clicked, this, [this] { m_logic.SetFrequency(ReadFields()); });
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(tr("Frequency(Khz):"), group), 0, 0);
    grid->addWidget(m_frequency, 0, 1);
    grid->addWidget(new QLabel(tr("Duty radto(%):"), group), 1, 0);
    grid->addWidget(m_duty, 1, 1);
    // The button sits in column 3, while columns 1 and 2 stretch; in the power group, column 2
    // holds the range hint.
    grid->addWidget(set, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return group;
}

QWidget* CFiberLaserCtrlDlg::BuildPowerGroup()
{
    auto* group = new QGroupBox(tr("Settings power"), this);
    m_power = Edit(group, CFiberLaserLogic::kPower);
    m_qPulseWidth = Edit(group, CFiberLaserLogic::kQPulseWidth);
    auto* set = Button(group, tr("Confirm"), 1018);
    connect(set, &QPushButton::clicked, this, [this] { m_logic.SetPower(ReadFields()); });
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(tr("Power(w):"), group), 0, 0);
    grid->addWidget(m_power, 0, 1);
    grid->addWidget(new QLabel(tr("(0~255/W)"), group), 0, 2);
    grid->addWidget(new QLabel(tr("Q Pulse width(ns):"), group), 1, 0);
    grid->addWidget(m_qPulseWidth, 1, 1);
    grid->addWidget(set, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return group;
}

QWidget* CFiberLaserCtrlDlg::BuildOtherGroup()
{
    auto* group = new QGroupBox(tr("Other settings"), this);
    auto* grid = new QGridLayout(group);
    const struct
    {
        Switch which;
        QString label;
        int id;
    } switches[] = {
        {Switch::MainOscillator, tr("Main oscillator:"), 1410},
        {Switch::PowerAmplifier, tr("Power amplifier:"), 1017},
        {Switch::EmergencyStop, tr("Stop:"), 1019},
    };
    int column = 0;
    for (const auto& entry : switches) {
        QPushButton* button = Button(group, QString(), entry.id);
        // m_switches is indexed by the Switch value, the same way SwitchButton reads it.
        m_switches[static_cast<size_t>(entry.which)] = button;
        const Switch which = entry.which;
        // The button's text is left empty here and is filled by ShowCaptions once the constructor
        // has connected the logic.
        connect(button, &QPushButton::clicked, this, [this, which] { m_logic.Toggle(which); });
        grid->addWidget(new QLabel(entry.label, group), 0, column);
        // Each switch takes a pair of columns for its label and button: 0–1, 2–3 and 4–5.
        grid->addWidget(button, 0, column + 1);
        column += 2;
    }
    auto* initialise = Button(group, tr("Initialization"), 1412);
    auto* oneKey = Button(group, tr("One key Settings"), 1022);
    connect(initialise, &QPushButton::clicked, this, [this] { m_logic.Initialise(ReadFields()); });
    connect(oneKey, &QPushButton::clicked, this, [this] { m_logic.OneKeySetUp(ReadFields()); });
    // Row 1 puts Initialization across columns 0–1 and One key Settings across columns 2–3.
    grid->addWidget(initialise, 1, 0, 1, 2);
    grid->addWidget(oneKey, 1, 2, 1, 2);
    return group;
}

void CFiberLaserCtrlDlg::ConnectLogic()
{
    // Status texts go straight into the status line, with no handling in the dialog.
    connect(&m_logic, &CFiberLaserLogic::statusChanged, m_status, &QLabel::setText);
    connect(&m_logic, &CFiberLaserLogic::valuesChanged, this, &CFiberLaserCtrlDlg::ShowValues);
    connect(&m_logic, &CFiberLaserLogic::captionsChanged, this, &CFiberLaserCtrlDlg::ShowCaptions);
    connect(&m_logic, &CFiberLaserLogic::focusField, this, [this](int id) { FocusControl(this, id); });
}

CFiberLaserLogic::Fields CFiberLaserCtrlDlg::ReadFields() const
{
    // The channel is 1 when Channel2 is checked and 0 otherwise, including when neither button is
    // checked.
    return {m_frequency->text(), m_duty->text(), m_power->text(), m_qPulseWidth->text(),
            m_channel2->isChecked() ? 1 : 0};
}

QPushButton* CFiberLaserCtrlDlg::SwitchButton(Switch which) const
{
    return m_switches[static_cast<size_t>(which)];
}

void CFiberLaserCtrlDlg::ShowValues()
{
    const CFiberLaserLogic::Fields shown = m_logic.Shown();
    m_frequency->setText(shown.frequency);
    m_duty->setText(shown.duty);
    m_power->setText(shown.power);
    m_qPulseWidth->setText(shown.qPulseWidth);
    (shown.channel == 1 ? m_channel2 : m_channel1)->setChecked(true);
}

void CFiberLaserCtrlDlg::ShowCaptions()
{
    // Each caption comes from the logic's on or off state for that switch.
    for (Switch which : {Switch::MainOscillator, Switch::PowerAmplifier, Switch::EmergencyStop})
        SwitchButton(which)->setText(m_logic.Caption(which));
}
