/*
 * Builds the loop-back test window and wires it both ways to the CIOTestLogic it owns. The buttons
 * and the delay spin box call into the logic. The logic's line, hint and count signals, which
 * carry string ids rather than text, come back to the slots here. Those slots resolve the ids
 * through IoTexts and update the transcript, hint label and counters. Since the signals are
 * emitted on the worker thread and this window lives on another, Qt queues them, so every widget
 * update runs on the window's thread.
 */
#include "io/IOTestDlg.h"

#include "app/ui/ListColorBox.h"
#include "io/IoTexts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Unpacks a colour carried as a quint32 in the logic's signals into a fully opaque QColor.
QColor ColourOf(quint32 rgb)
{
    return QColor(RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
}

} // namespace

CIOTestDlg::CIOTestDlg(CAppContext& context, QWidget* parent) : QWidget(parent, Qt::Window), m_logic(context)
{
    setObjectName(QStringLiteral("IOTestDlg"));
    setWindowTitle(tr("Extend I/O test Window"));
    // Must run before the connects below, which use the widget pointers that stay null until
    // BuildControls creates them.
    BuildControls();
    connect(m_writeTest, &QPushButton::clicked, &m_logic, &CIOTestLogic::StartWriteTest);
    connect(m_readTest, &QPushButton::clicked, &m_logic, &CIOTestLogic::StartReadTest);
    connect(m_stop, &QPushButton::clicked, &m_logic, &CIOTestLogic::StopTest);
    connect(m_delay, &QSpinBox::valueChanged, &m_logic, &CIOTestLogic::SetDelayMs);
    // The logic emits these from its worker thread, so the automatic connection is queued and the
    // slots run on the window's thread.
    connect(&m_logic, &CIOTestLogic::lineAdded, this, &CIOTestDlg::AddLine);
    connect(&m_logic, &CIOTestLogic::hintChanged, this, &CIOTestDlg::ShowHint);
    connect(&m_logic, &CIOTestLogic::countsChanged, this, &CIOTestDlg::ShowCounts);
    // The spin box got its value in BuildControls before valueChanged was connected, so the
    // starting delay is pushed to the logic once here.
    m_logic.SetDelayMs(m_delay->value());
}

void CIOTestDlg::BuildControls()
{
    auto* hintRow = new QHBoxLayout;
    hintRow->addWidget(new QLabel(tr("Hint:"), this));
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("Hint"));
    hintRow->addWidget(m_hint, 1);

    m_transcript = new CListColorBox(false, this);
    m_transcript->setObjectName(QStringLiteral("Transcript"));
    m_transcript->setMinimumSize(360, 220);
    // The test's colours (cyan for right, magenta for the value read) are
    // bright: they read on a dark list, not on a white one.
    m_transcript->SetBackgroundColour(QColor(32, 32, 32));

    m_writeTest = new QPushButton(tr("Write Test"), this);
    m_writeTest->setObjectName(QStringLiteral("WriteTest"));
    m_readTest = new QPushButton(tr("Read Test"), this);
    m_readTest->setObjectName(QStringLiteral("ReadTest"));
    m_stop = new QPushButton(tr("Stop"), this);
    m_stop->setObjectName(QStringLiteral("Stop"));
    m_delay = new QSpinBox(this);
    m_delay->setObjectName(QStringLiteral("Delay"));
    // Delays from 0 ms to one minute; SetDelayMs also clamps negatives to 0.
    m_delay->setRange(0, 60000);
    m_delay->setValue(CIOTestLogic::kDefaultDelayMs);
    m_successes = new QLabel(QStringLiteral("0"), this);
    m_successes->setObjectName(QStringLiteral("Successes"));
    m_failures = new QLabel(QStringLiteral("0"), this);
    m_failures->setObjectName(QStringLiteral("Failures"));

    auto* controls = new QGridLayout;
    // Each button spans all three columns; row 3 holds label, spin box and unit, and the stretch
    // on empty row 6 keeps the controls at the top.
    controls->addWidget(m_writeTest, 0, 0, 1, 3);
    controls->addWidget(m_readTest, 1, 0, 1, 3);
    controls->addWidget(m_stop, 2, 0, 1, 3);
    controls->addWidget(new QLabel(tr("Delay time:"), this), 3, 0);
    controls->addWidget(m_delay, 3, 1);
    controls->addWidget(new QLabel(tr("(ms)"), this), 3, 2);
    controls->addWidget(new QLabel(tr("Success:"), this), 4, 0);
    controls->addWidget(m_successes, 4, 1, 1, 2);
    controls->addWidget(new QLabel(tr("Fail:"), this), 5, 0);
    controls->addWidget(m_failures, 5, 1, 1, 2);
    controls->setRowStretch(6, 1);

    auto* body = new QHBoxLayout;
    body->addWidget(m_transcript, 1);
    body->addLayout(controls);

    // Passing this installs the layout as the window's own.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(hintRow);
    layout->addLayout(body, 1);
}

void CIOTestDlg::AddLine(int textId, const QString& tail, quint32 colour)
{
    // Id 0 means no text, only the tail; a mismatch line joins the return-value text with a tail
    // such as "0x0".
    const QString text = (textId != 0 ? IoTexts().Text(textId) : QString()) + tail;
    m_transcript->AddLine(text, ColourOf(colour));
    // Keeps the newest line in view as the test keeps adding lines.
    m_transcript->ScrollToEnd();
}

void CIOTestDlg::ShowHint(int textId)
{
    // The logic sends only the id; the text is looked up on each change.
    m_hint->setText(IoTexts().Text(textId));
}

void CIOTestDlg::ShowCounts(int successes, int failures)
{
    // Shows whichever pair the logic sent: the write counts during a write test, the read counts
    // during a read test.
    m_successes->setText(QString::number(successes));
    m_failures->setText(QString::number(failures));
}
