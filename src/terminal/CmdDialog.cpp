/*
 * Puts a CCmdDialogLogic on screen: the transcript list and the entry line share the scrolling
 * pane, and key presses in either go through HandleKey to the logic's send and history calls. The
 * logic never touches the widgets. It announces appended lines and full resets by signal, and
 * AddLines or RebuildTranscript then copy them into the list through LineAt. The connections must
 * exist before the first AppendWelcomeLine, or that line would stay in the logic and never be
 * shown. Copying and clearing reach the logic through a context menu built afresh on each right
 * click.
 */
#include "terminal/CmdDialog.h"

#include "app/ui/ListColorBox.h"
#include "terminal/DialogUnits.h"
#include "terminal/TerminalTexts.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

namespace {

// The dialog's layout in dialog units.
constexpr int kLayoutWidthUnits = 231;
constexpr int kLayoutHeightUnits = 169;

// Splits an Rgb into its red, green and blue parts, because the list and the palette take QColor.
QColor ColourOf(Rgb colour)
{
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

void PutOnClipboard(const QString& text)
{
    // When no clipboard is returned, the text is dropped and nothing else happens.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text, QClipboard::Clipboard);
}

} // namespace

CCmdDialog::CCmdDialog(CControllerLink& link, QWidget* parent, std::string configPath)
    : CScrollDialog(parent), m_logic(link, std::move(configPath)),
      m_transcript(new CListColorBox(false, Content())), m_entry(new QLineEdit(Content()))
{
    auto* layout = new QVBoxLayout(Content());
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(m_transcript, 1);
    layout->addWidget(m_entry);

    // Both the background and the default text colour come from the logic's constants. The colour
    // that AddLines gives each line is drawn over the default.
    m_transcript->SetBackgroundColour(ColourOf(CCmdDialogLogic::kBackground));
    QPalette palette = m_transcript->palette();
    palette.setColor(QPalette::Text, ColourOf(CCmdDialogLogic::kWhite));
    m_transcript->setPalette(palette);

    // Enter, the history keys and Escape belong to the dialog whichever
    // control has the focus.
    for (QObject* control : {static_cast<QObject*>(m_transcript),
                             static_cast<QObject*>(m_transcript->viewport()), static_cast<QObject*>(m_entry)})
        control->installEventFilter(this);

    connect(&m_logic, &CCmdDialogLogic::linesAppended, this, &CCmdDialog::AddLines);
    connect(&m_logic, &CCmdDialogLogic::transcriptReset, this, &CCmdDialog::RebuildTranscript);

    // The transcript and the entry stretch with the pane; only a pane too
    // small for the least of them scrolls, so the entry stays in view.
    SetFullSize(Content()->minimumSizeHint());
    // Called only after the signals are connected, so the welcome line reaches the list as
    // AddLines(0, 1).
    m_logic.AppendWelcomeLine();
    // Focusing the pane puts the caret into the entry.
    setFocusProxy(m_entry);
}

void CCmdDialog::AppendWelcomeLine()
{
    m_logic.AppendWelcomeLine();
}

void CCmdDialog::SendEntry()
{
    // The text is taken and the entry cleared first. The logic then appends the command and its
    // reply, which arrive here through linesAppended.
    const QString entry = m_entry->text();
    m_entry->clear();
    m_logic.SendEntry(entry);
}

void CCmdDialog::BrowseBack()
{
    // The entry is left as it is when the logic has nothing to browse (a transcript of one line or
    // none).
    if (const auto command = m_logic.HistoryBack())
        m_entry->setText(*command);
}

void CCmdDialog::BrowseForward()
{
    if (const auto command = m_logic.HistoryForward())
        m_entry->setText(*command);
}

void CCmdDialog::CopyAll()
{
    PutOnClipboard(m_logic.CopyAll());
}

void CCmdDialog::CopyCurrentRow()
{
    // -1 means no row is selected; then nothing is copied and rowCopied is not emitted.
    const int selected = m_transcript->GetCurSel();
    if (selected < 0)
        return;
    const QString row = m_transcript->GetText(selected);
    emit rowCopied(row);
    PutOnClipboard(row);
}

void CCmdDialog::ClearScreen()
{
    m_logic.ClearScreen();
}

std::unique_ptr<QMenu> CCmdDialog::CreateContextMenu()
{
    // The logic decides: no menu while the history position is below 1 or the selected row lies
    // past it.
    if (!m_logic.IsContextMenuAllowed(m_transcript->GetCurSel()))
        return nullptr;
    auto menu = std::make_unique<QMenu>(this);
    // Each action uses one id both to fetch its text from the terminal catalogue and as its data,
    // so a command and its text stay paired.
    const auto add = [&](int id, void (CCmdDialog::*command)()) {
        QAction* action = menu->addAction(TerminalTexts().Text(id));
        action->setData(id);
        connect(action, &QAction::triggered, this, command);
    };
    add(kCopyAllCommand, &CCmdDialog::CopyAll);
    add(kCopyRowCommand, &CCmdDialog::CopyCurrentRow);
    add(kClearScreenCommand, &CCmdDialog::ClearScreen);
    return menu;
}

void CCmdDialog::contextMenuEvent(QContextMenuEvent* event)
{
    // Taken here also when no menu opens, so that the main window's own
    // menu does not appear in its place.
    event->accept();
    // The menu is destroyed when exec returns, after any chosen action has run.
    if (const std::unique_ptr<QMenu> menu = CreateContextMenu())
        menu->exec(event->globalPos());
}

// True for the keys the dialog claims. Escape is taken and dropped, so it reaches nothing above
// the dialog.
bool CCmdDialog::HandleKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        SendEntry();
        return true;
    case Qt::Key_Up:
        BrowseBack();
        return true;
    case Qt::Key_Down:
        BrowseForward();
        return true;
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

bool CCmdDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Key presses in the list, its viewport or the entry are claimed before those widgets see
    // them. For example, Up in the entry browses the history instead of moving the caret.
    if (event->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return CScrollDialog::eventFilter(watched, event);
}

void CCmdDialog::keyPressEvent(QKeyEvent* event)
{
    // Keys that reach the dialog itself go through the same table, so the behaviour does not
    // depend on which control has the focus.
    if (HandleKey(event->key()))
        event->accept();
    else
        CScrollDialog::keyPressEvent(event);
}

void CCmdDialog::AddLines(int first, int count)
{
    // first and count come from linesAppended. For example, a send on a transcript of 3 lines
    // gives first 3 and count 2, which adds rows 3 and 4.
    for (int i = first; i < first + count; ++i) {
        const CCmdDialogLogic::Line line = m_logic.LineAt(i);
        m_transcript->AddLine(line.text, ColourOf(line.colour));
    }
    m_transcript->ScrollToEnd();
}

void CCmdDialog::RebuildTranscript()
{
    m_transcript->ResetContent();
    AddLines(0, m_logic.LineCount());
}

QSize CCmdDialog::sizeHint() const
{
    // 231 x 169 dialog units: with an average character width of 8 and a height of 16 this gives
    // 462 x 338 pixels.
    return DialogUnitsToPixels(*this, kLayoutWidthUnits, kLayoutHeightUnits);
}
