/*
 * Shows the twelve analog input readings in two groups of read-only edits, and ties the logic's
 * read timer to the window's life: showing starts it, hiding asks for a start again, and closing
 * stops it. The logic emits valuesChanged after each channel read, and ShowValues then repaints
 * all twelve edits, greying those whose reading is not live and giving each a tooltip from its
 * readout stamp.
 */
#include "io/AnalogInputDlg.h"

#include "app/core/ReadoutToolTip.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

CAnalogInputDlg::CAnalogInputDlg(CAppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), m_logic(context)
{
    setObjectName(QStringLiteral("AnalogInputDlg"));
    setWindowTitle(tr("Analog Voltage Input"));
    auto* layout = new QHBoxLayout(this);
    // The standard group covers channels 0..3 and the high-accuracy group channels 4..11, so
    // together they fill every slot of m_values before ShowValues reads them.
    layout->addWidget(MakeGroup(tr("Standard Analog Input(*AI1~4)"), 0, CAnalogInputLogic::kStandardChannels),
                      0, Qt::AlignTop);
    layout->addWidget(MakeGroup(tr("High accuracy Analog Input(*EAI1~8)"),
                                CAnalogInputLogic::kStandardChannels,
                                CAnalogInputLogic::kChannels - CAnalogInputLogic::kStandardChannels),
                      0, Qt::AlignTop);
    connect(&m_logic, &CAnalogInputLogic::valuesChanged, this, &CAnalogInputDlg::ShowValues);
    // Paints once before any reading, so the edits start empty and already carry their tooltips.
    ShowValues();
}

QWidget* CAnalogInputDlg::MakeGroup(const QString& title, int firstChannel, int count)
{
    auto* group = new QGroupBox(title, this);
    auto* form = new QFormLayout(group);
    for (int i = 0; i < count; ++i) {
        auto* edit = new QLineEdit(group);
        // Names run on by channel index: firstChannel 4 with i 1 gives Value1620.
        edit->setObjectName(QStringLiteral("Value%1").arg(1615 + firstChannel + i));
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignRight);
        edit->setMinimumWidth(140);
        auto* row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(new QLabel(tr("V"), group));
        // Row labels restart at 1 in each group, so channel index 4 is shown as channel1 of the
        // high-accuracy group.
        form->addRow(tr("channel%1:").arg(i + 1), row);
        m_values[static_cast<size_t>(firstChannel + i)] = edit;
    }
    return group;
}

void CAnalogInputDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_logic.SetShown();
}

void CAnalogInputDlg::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Hidden, the readings go on (a closed window stopped them first).
    m_logic.Start();
}

void CAnalogInputDlg::closeEvent(QCloseEvent* event)
{
    // Marks the logic closed before the base handling, so the hide that follows a close finds the
    // window closed and Start leaves the timer stopped.
    m_logic.SetClosed();
    QWidget::closeEvent(event);
}

void CAnalogInputDlg::ShowValues()
{
    for (int channel = 0; channel < CAnalogInputLogic::kChannels; ++channel) {
        QLineEdit* edit = m_values[static_cast<size_t>(channel)];
        const ReadoutStamp& stamp = m_logic.Readout(channel);
        // Nothing is shown before the controller has given a value.
        const bool known = stamp.lastGoodReply.has_value() || stamp.state == ReadoutState::Offline;
        edit->setText(known ? m_logic.ValueText(channel) : QString());
        QPalette palette = edit->palette();
        // A reading that is not live is drawn in the disabled text colour, so a held or offline
        // value stays readable but looks greyed.
        palette.setColor(QPalette::Text, stamp.IsLive() ? palette.color(QPalette::WindowText)
                                                        : palette.color(QPalette::Disabled, QPalette::Text));
        edit->setPalette(palette);
        edit->setToolTip(ReadoutToolTip(stamp));
    }
}
