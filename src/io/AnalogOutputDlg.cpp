/*
 * Builds a row per analog output channel, each with a voltage edit starting at 0 and a Set button,
 * and routes both the button and Return in the edit to SetChannel. SetChannel hands the typed text
 * to the logic and copies the logic's result onto the status label, in red when the line was not
 * sent.
 */
#include "io/AnalogOutputDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CAnalogOutputDlg::CAnalogOutputDlg(CAppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), m_logic(context)
{
    setObjectName(QStringLiteral("AnalogOutputDlg"));
    setWindowTitle(tr("Analog Voltage Output"));
    auto* grid = new QGridLayout;
    // Channels are numbered 1..4 here, as in the logic and the Value and SetButton accessors; the
    // arrays are indexed by channel minus one.
    for (int channel = 1; channel <= CAnalogOutputLogic::kChannels; ++channel) {
        const int row = channel - 1;
        auto* edit = new QLineEdit(QStringLiteral("0"), this);
        edit->setObjectName(QStringLiteral("Value%1").arg(1626 + channel));
        edit->setMinimumWidth(120);
        edit->setAlignment(Qt::AlignRight);
        auto* set = new QPushButton(tr("Set"), this);
        set->setObjectName(QStringLiteral("Set%1").arg(1630 + channel));
        set->setAutoDefault(false);
        grid->addWidget(new QLabel(tr("channel%1:").arg(channel), this), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(new QLabel(tr("V"), this), row, 2);
        grid->addWidget(set, row, 3);
        connect(set, &QPushButton::clicked, this, [this, channel] { SetChannel(channel); });
        connect(edit, &QLineEdit::returnPressed, this, [this, channel] { SetChannel(channel); });
        m_values[static_cast<size_t>(row)] = edit;
        m_setButtons[static_cast<size_t>(row)] = set;
    }
    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("Result"));
    m_result->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_result);
    layout->addStretch(1);
}

void CAnalogOutputDlg::SetChannel(int channel)
{
    // A value that is not a number has been refused with a warning already.
    m_logic.Set(channel, Value(channel)->text());
    // An empty result means the text was refused or the channel was out of range, so the label
    // keeps the outcome of the previous Set.
    if (m_logic.Result().isEmpty())
        return;
    m_result->setText(m_logic.Result());
    QPalette palette = m_result->palette();
    // A failure is shown in pure red, a success in the palette's normal text colour.
    palette.setColor(QPalette::WindowText,
                     m_logic.Succeeded() ? palette.color(QPalette::Text) : QColor(255, 0, 0));
    m_result->setPalette(palette);
}
