#pragma once

#include "app/core/Rgb.h"
#include "link/ui/LinkHealthMonitor.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

class CControllerLink;

// The command terminal without its widgets: the transcript of coloured lines,
// the history position, and what sending a command, browsing the history,
// copying and clearing do to them. The window applies the changes it is told
// of through the signals; lines are only ever appended or all replaced, so a
// window keeps up with a transcript of any length at constant cost per line.
//
// The transcript is also the history: after the welcome line, command and
// reply lines alternate (commands at 1, 3, 5, ...), and the history keys step
// two lines at a time.
class CCmdDialogLogic : public QObject
{
    Q_OBJECT

public:
    static constexpr Rgb kBackground = MakeRgb(0, 100, 200);
    static constexpr Rgb kWhite = MakeRgb(255, 255, 255);
    static constexpr Rgb kOrange = MakeRgb(255, 100, 0);
    static constexpr Rgb kRed = MakeRgb(255, 0, 0);
    static constexpr Rgb kYellow = MakeRgb(255, 255, 0);
    static constexpr Rgb kGreen = MakeRgb(0, 255, 0);

    // Room for the controller's reply to one terminal command.
    static constexpr std::size_t kReplySize = 4096;

    struct Line
    {
        QString text;
        Rgb colour;
    };

    // configPath: the config.ini holding the installer's welcome texts; empty
    // for the one beside the executable.
    explicit CCmdDialogLogic(CControllerLink& link, std::string configPath = {}, QObject* parent = nullptr);

    // The welcome line at the end of the transcript: the installer's text for
    // a live or an offline link (whichever the offline flag says), else the
    // built-in one. Used when the window opens and after a reconnection.
    void AppendWelcomeLine();

    // Where the state of the link is known; without it every entry is sent.
    void SetLinkHealth(const CLinkHealthMonitor* health) { m_health = health; }

    // Sends the entry exactly as typed (an empty entry is an empty command)
    // and appends the command and the reply in their colours. While the
    // controller is not answering the entry is not sent, and its reply line
    // says so: nothing typed then is sent later.
    void SendEntry(const QString& entry);

    // The command line to put into the entry, or nothing when there is no
    // history to browse.
    std::optional<QString> HistoryBack();
    std::optional<QString> HistoryForward();

    // The lines before the history position, each ended by "\r\n".
    QString CopyAll() const;
    // Whether the context menu may open with this line selected (-1: none).
    bool IsContextMenuAllowed(int selectedLine) const;
    // One built-in welcome line for the link's current state, and the history
    // back at its start. The installer's texts are not read here.
    void ClearScreen();

    int LineCount() const { return static_cast<int>(m_lines.size()); }
    // The line at index; an empty white line outside the transcript.
    Line LineAt(int index) const;
    int HistoryPosition() const { return m_history; }

    // A reply starting with "Unrecognized command:", or an empty reply to
    // anything but a variable read (a command starting with i, p or m in
    // either case), means the controller refused the command.
    static bool IsRejected(const std::string& command, const std::string& reply);
    // Yellow for a warning, red for an error or failure, else green; the
    // words are matched in any case.
    static Rgb ReplyColour(const std::string& reply);

signals:
    // Lines first .. first + count - 1 were appended.
    void linesAppended(int first, int count);
    // Every line was replaced: the window rebuilds from LineAt.
    void transcriptReset();

private:
    bool IsLinkDown() const;
    void Append(std::initializer_list<Line> lines);
    std::optional<QString> EntryAtHistory() const;
    QString BuiltInWelcomeText(bool offline) const;

    CControllerLink& m_link;
    QPointer<const CLinkHealthMonitor> m_health;
    std::string m_configPath;
    std::vector<Line> m_lines;
    int32_t m_history = 1;
};
