/*
 * Builds the Light Control dialog as a thin view over CLightControlLogic: two channel radio
 * buttons, frequency and duty edits, four action buttons and a status line. Each button reads the
 * edits at click time and passes them to one logic action. The logic answers through signals: one
 * sets the status text, one refills the edits after it changes a value, and one moves focus to a
 * field it refused. The dialog holds the logic as a member, so the two share one lifetime.
 */
#include "laser/LightControl.h"

#include "laser/DialogControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace LaserDialog;

// The logic is built before the constructor body runs and has no QObject parent, since it is held
// by value.
CLightControl::CLightControl(CAppContext& context, QWidget* parent) : QDialog(parent), m_logic(context)
{
    setObjectName(QStringLiteral("CLightControl"));
    setModal(false);
    BuildControls();
    // These connections come only after BuildControls, because m_status and the edits are null
    // until then.
    connect(&m_logic, &CLightControlLogic::statusChanged, m_status, &QLabel::setText);
    connect(&m_logic, &CLightControlLogic::valuesChanged, this, &CLightControl::ShowValues);
    connect(&m_logic, &CLightControlLogic::focusField, this, [this](int id) { FocusControl(this, id); });
    // Fills the edits from the stored values so the dialog opens showing them.
    ShowValues();
}

void CLightControl::BuildControls()
{
    setWindowTitle(tr("Light Control"));
    m_channel1 = Radio(this, tr("Channel 1"), 1664);
    m_channel2 = Radio(this, tr("Channel 2"), 1665);
    // The edits get the logic's own control ids, the same numbers the logic sends with focusField.
    m_frequency = Edit(this, CLightControlLogic::kFrequency);
    m_duty = Edit(this, CLightControlLogic::kDuty);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Channel:"), this), 0, 0);
    auto* channels = new QHBoxLayout;
    channels->addWidget(m_channel1);
    channels->addWidget(m_channel2);
    channels->addStretch(1);
    grid->addLayout(channels, 0, 1);
    grid->addWidget(new QLabel(tr("Frequency(KHz):"), this), 1, 0);
    grid->addWidget(m_frequency, 1, 1);
    grid->addWidget(new QLabel(tr("Duty ratio(%):"), this), 2, 0);
    grid->addWidget(m_duty, 2, 1);
    grid->setColumnStretch(1, 1);

    auto* setting = Button(this, tr("Setting"), 1666);
    auto* open = Button(this, tr("Open Light"), 1662);
    auto* close = Button(this, tr("Close Light"), 1663);
    auto* save = Button(this, tr("Save Setting"), 1702);
    connect(setting, &QPushButton::clicked, this, [this] { m_logic.Setting(ReadFields()); });
    connect(open, &QPushButton::clicked, this, [this] { m_logic.OpenLight(ReadFields()); });
    connect(close, &QPushButton::clicked, this, [this] { m_logic.CloseLight(ReadFields()); });
    connect(save, &QPushButton::clicked, this, [this] { m_logic.SaveSetting(ReadFields()); });
    auto* buttons = new QGridLayout;
    buttons->addWidget(setting, 0, 0);
    buttons->addWidget(save, 0, 1);
    buttons->addWidget(open, 1, 0);
    buttons->addWidget(close, 1, 1);

    m_status = StatusLine(this, 1528);
    m_status->setAlignment(Qt::AlignCenter);
    // A sunken field, so that the results have a place before the first one.
    m_status->setFrameShape(QFrame::StyledPanel);
    m_status->setFrameShadow(QFrame::Sunken);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addWidget(m_status);
}

CLightControlLogic::Fields CLightControl::ReadFields() const
{
    // Reads as channel 1 whenever channel 2 is not checked, so no selection at all counts as
    // channel 1.
    return {m_frequency->text(), m_duty->text(), m_channel2->isChecked() ? 1 : 0};
}

void CLightControl::ShowValues()
{
    const CLightControlLogic::Fields shown = m_logic.Shown();
    m_frequency->setText(shown.frequency);
    m_duty->setText(shown.duty);
    (shown.channel == 1 ? m_channel2 : m_channel1)->setChecked(true);
}
