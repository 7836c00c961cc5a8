/*
 * Keeps the terminal transcript as a vector of coloured lines, plus a history index that marks
 * where the next command line will sit, and sends commands over the controller link. Every change
 * goes either through Append, which emits linesAppended, or through ClearScreen, which emits
 * transcriptReset; the window reacts by copying lines from LineAt. Each send appends exactly two
 * lines (the command and its reply, or the entry and a not-sent note) and sets the history index
 * to the new line count. With the single welcome line at 0, commands therefore sit at odd indices,
 * and the history steps two lines at a time.
 */
#include "terminal/CmdDialogLogic.h"

#include "app/base/PublicText.h"
#include "link/ControllerLink.h"
#include "terminal/TerminalTexts.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

// Id of the red note appended when an entry is not sent.
constexpr int kNotSent = 39520;
// The config.ini section and keys that can override the welcome texts; the two text ids below give
// each key's built-in fallback.
constexpr const char* kPublicSection = "PublicInfo";
constexpr const char* kLinkSucceedKey = "LinkSucceed";
constexpr const char* kLinkFailedKey = "LinkFailed";
constexpr int kLinkSucceedText = 31025;
constexpr int kLinkFailedText = 31026;

// The controller's words for a command it does not know; compared over
// exactly these 21 characters.
constexpr std::string_view kUnrecognized = "Unrecognized command:";

// Only the first character is checked, in either case. An empty command is never a variable read,
// so an empty reply to it counts as a rejection.
bool StartsWithVariableRead(const std::string& command)
{
    if (command.empty())
        return false;
    switch (command.front()) {
    case 'i':
    case 'I':
    case 'p':
    case 'P':
    case 'm':
    case 'M':
        return true;
    default:
        return false;
    }
}

// Each byte passes through unsigned char, because std::tolower on a negative char value is
// undefined.
std::string LowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

CCmdDialogLogic::CCmdDialogLogic(CControllerLink& link, std::string configPath, QObject* parent)
    : QObject(parent), m_link(link), m_configPath(std::move(configPath))
{
}

QString CCmdDialogLogic::BuiltInWelcomeText(bool offline) const
{
    return TerminalTexts().Text(offline ? kLinkFailedText : kLinkSucceedText);
}

void CCmdDialogLogic::AppendWelcomeLine()
{
    // The offline flag decides, not the open flag: offline is what the user
    // was told at start-up or after reconnecting.
    const bool offline = m_link.IsOffline();
    const std::string key = offline ? kLinkFailedKey : kLinkSucceedKey;
    const std::string builtIn = BuiltInWelcomeText(offline).toStdString();
    // An empty config path uses the overload without a path. In both cases builtIn is passed as
    // the fallback for the key.
    const std::string text = m_configPath.empty()
                                 ? ReadPublicText(kPublicSection, key, builtIn)
                                 : ReadPublicText(m_configPath, kPublicSection, key, builtIn);
    Append({{QString::fromStdString(text), offline ? kOrange : kWhite}});
}

bool CCmdDialogLogic::IsRejected(const std::string& command, const std::string& reply)
{
    // compare looks only at the start of the reply; a reply shorter than 21 characters never
    // matches.
    if (reply.compare(0, kUnrecognized.size(), kUnrecognized) == 0)
        return true;
    // For example, an empty reply to "ver" counts as a rejection, while an empty reply to "i0"
    // does not.
    return reply.empty() && !StartsWithVariableRead(command);
}

Rgb CCmdDialogLogic::ReplyColour(const std::string& reply)
{
    const std::string lower = LowerCase(reply);
    // "warn" is tested first, so a reply holding both "warning" and "error" shows yellow.
    if (lower.find("warn") != std::string::npos)
        return kYellow;
    if (lower.find("err") != std::string::npos || lower.find("fail") != std::string::npos)
        return kRed;
    return kGreen;
}

bool CCmdDialogLogic::IsLinkDown() const
{
    // With no monitor set, or once the monitor is destroyed (QPointer then reads as null), the
    // link counts as up and every entry is sent.
    if (m_health.isNull())
        return false;
    const ELinkState state = m_health->State();
    return state == ELinkState::NotAnswering || state == ELinkState::Reconnecting;
}

void CCmdDialogLogic::SendEntry(const QString& entry)
{
    // The entry and a red not-sent note are appended, and the history moves past them, so this
    // entry can still be browsed at an odd index.
    if (IsLinkDown()) {
        Append({{entry, kRed}, {TerminalTexts().Text(kNotSent), kRed}});
        m_history = LineCount();
        return;
    }
    const std::string command = entry.toStdString();
    std::string reply;
    // A failed or offline exchange leaves the reply empty; the rejection rule
    // then tells the user what became of the command.
    m_link.Query(command, reply, kReplySize);

    const QString replyText = QString::fromStdString(reply);
    // A rejected command shows both lines in red. Otherwise the command is white and the reply
    // takes the colour its words choose.
    if (IsRejected(command, reply))
        Append({{entry, kRed}, {replyText, kRed}});
    else
        Append({{entry, kWhite}, {replyText, ReplyColour(reply)}});
    m_history = LineCount();
}

std::optional<QString> CCmdDialogLogic::EntryAtHistory() const
{
    // Outside the transcript there is nothing to put into the entry.
    if (m_history < 0 || m_history >= LineCount())
        return std::nullopt;
    return m_lines[static_cast<size_t>(m_history)].text;
}

std::optional<QString> CCmdDialogLogic::HistoryBack()
{
    if (LineCount() <= 1)
        return std::nullopt;
    m_history = m_history < 3 ? 1 : m_history - 2;
    return EntryAtHistory();
}

std::optional<QString> CCmdDialogLogic::HistoryForward()
{
    const int count = LineCount();
    if (count <= 1)
        return std::nullopt;
    // Moves two lines forward but no further than count - 2, the last command. With 5 lines it
    // goes from 1 to 3, and stays at 3 from 3 or 5.
    m_history = m_history < count - 2 ? m_history + 2 : count - 2;
    return EntryAtHistory();
}

QString CCmdDialogLogic::CopyAll() const
{
    // Only the lines before the history position are copied, clamped to the transcript. After
    // browsing back to 1, only the welcome line is copied.
    const int end = std::clamp(m_history, 0, LineCount());
    QString text;
    for (int i = 0; i < end; ++i) {
        text += m_lines[static_cast<size_t>(i)].text;
        text += QStringLiteral("\r\n");
    }
    return text;
}

bool CCmdDialogLogic::IsContextMenuAllowed(int selectedLine) const
{
    // Needs a history position of at least 1 and a selected line at or before it.
    return m_history >= 1 && selectedLine >= 0 && selectedLine <= m_history;
}

void CCmdDialogLogic::ClearScreen()
{
    // The built-in text is used whatever config.ini holds, and the history returns to 1, just past
    // the welcome line, as at start.
    const bool offline = m_link.IsOffline();
    m_lines.clear();
    m_lines.push_back({BuiltInWelcomeText(offline), offline ? kOrange : kWhite});
    m_history = 1;
    emit transcriptReset();
}

CCmdDialogLogic::Line CCmdDialogLogic::LineAt(int index) const
{
    // An index out of range gives an empty white line instead of failing.
    if (index < 0 || index >= LineCount())
        return {QString(), kWhite};
    return m_lines[static_cast<size_t>(index)];
}

void CCmdDialogLogic::Append(std::initializer_list<Line> lines)
{
    // Taken before the insert, so it is the index of the first new line.
    const int first = LineCount();
    m_lines.insert(m_lines.end(), lines.begin(), lines.end());
    emit linesAppended(first, static_cast<int>(lines.size()));
}
