/*
 * Builds the link status widget, a coloured state label and a Reconnect button, and wires both to
 * the health monitor. Every StateChanged signal repaints the label and then goes through Log. Log
 * writes one timed line to the output window only when the settled state differs from the last one
 * logged, or when a Reconnected signal came before a return to Connected. m_logged starts at the
 * monitor's state at construction, so the starting state is shown but never logged.
 */
#include "app/ui/LinkHealthBar.h"

#include "app/core/AppContext.h"
#include "app/core/OutputLog.h"
#include "link/ui/LinkHealthMonitor.h"
#include "link/ui/LinkHealthTexts.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <utility>

namespace {

// The trailing return covers a value outside the listed enumerators and gives it the Offline grey.
QColor ColourOf(ELinkState state)
{
    switch (state) {
    case ELinkState::Connected:
        return QColor(0, 128, 0);
    case ELinkState::NotAnswering:
        return QColor(200, 0, 0);
    case ELinkState::Reconnecting:
        return QColor(200, 120, 0);
    case ELinkState::Offline:
        return QColor(110, 110, 110);
    }
    return QColor(110, 110, 110);
}

// Lines for Connected use the information colour; lines for any other logged state use the failure
// colour.
Rgb OutputColourOf(ELinkState state)
{
    return state == ELinkState::Connected ? IOutputLog::kInformation : IOutputLog::kFailure;
}

QString TimeText(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

// m_logged is seeded from the monitor, so a later StateChanged to that same state writes nothing.
CLinkHealthBar::CLinkHealthBar(CLinkHealthMonitor& health, CAppContext& context, QWidget* parent)
    : QWidget(parent), m_health(health), m_context(context), m_state(new QLabel(this)),
      m_reconnect(new QToolButton(this)), m_logged(health.State())
{
    setObjectName(QStringLiteral("LinkHealth"));
    m_state->setObjectName(QStringLiteral("LinkState"));
    m_reconnect->setObjectName(QStringLiteral("Reconnect"));
    m_reconnect->setText(LinkHealthTexts().Text(kLinkReconnect));
    m_reconnect->setAutoRaise(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_state);
    layout->addWidget(m_reconnect);

    connect(m_reconnect, &QToolButton::clicked, this, [this] { m_health.ReconnectNow(); });
    connect(&m_health, &CLinkHealthMonitor::StateChanged, this,
            [this](ELinkState state, const QDateTime& last) {
                Show(state, last);
                Log(state);
            });
    // The flag lets the next settle on Connected write a reconnected line, even though Connected
    // may already be the last state logged.
    connect(&m_health, &CLinkHealthMonitor::Reconnected, this, [this] { m_reconnectedSinceLog = true; });
    Show(m_health.State(), m_health.LastGoodReply());
}

void CLinkHealthBar::Show(ELinkState state, const QDateTime& lastGoodReply)
{
    m_state->setText(LinkStateText(state));
    QPalette palette = m_state->palette();
    palette.setColor(QPalette::WindowText, ColourOf(state));
    m_state->setPalette(palette);
    m_state->setToolTip(lastGoodReply.isValid()
                            ? LinkHealthTexts().Text(kLinkLastReply).arg(TimeText(lastGoodReply))
                            : LinkHealthTexts().Text(kLinkNoReplyYet));
    // Reconnect is disabled while a retry is running, so the user cannot start a second one on top
    // of it.
    m_reconnect->setEnabled(state != ELinkState::Reconnecting);
}

void CLinkHealthBar::Log(ELinkState state)
{
    // A retry passes through Reconnecting and back; only where it ends counts.
    if (state == ELinkState::Reconnecting)
        return;
    // The flag is cleared on every settled state. A reconnect that ends on NotAnswering is
    // therefore logged as a plain change and then forgotten. Example: Connected is logged,
    // Reconnected fires, then Connected arrives. reconnected is true, so the line uses
    // kLinkReconnected although the state did not change.
    const bool reconnected = std::exchange(m_reconnectedSinceLog, false) && state == ELinkState::Connected;
    if (state == m_logged && !reconnected)
        return;
    // m_logged is updated before the output window is checked. A change that arrives while there
    // is no output window is never written later.
    m_logged = state;
    IOutputLog* output = m_context.OutputLog();
    if (output == nullptr)
        return;
    const QString now = TimeText(QDateTime::currentDateTime());
    const QString line = reconnected ? LinkHealthTexts().Text(kLinkReconnected).arg(now)
                                     : LinkHealthTexts().Text(kLinkChangeLine).arg(now, LinkStateText(state));
    output->AppendOutput(line + QStringLiteral("\r\n"), OutputColourOf(state));
}
