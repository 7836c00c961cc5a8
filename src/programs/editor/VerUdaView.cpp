#include "programs/editor/VerUdaView.h"

#include "programs/editor/DocumentTitles.h"
#include "programs/editor/EditorLexer.h"
#include "programs/editor/EditorTexts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace {

constexpr int kTabWidth = 6; // as the editor has always drawn a tab
constexpr int kLineNumberMargin = 0;

QString TextOf(int id)
{
    return EditorTexts().Text(id);
}

// The editor's accessible interface. The base editor's own counts the
// characters from the start of the file at every update of the view (to
// tell assistive tools the caret's character offset), so work far down a
// large program would slow with every line above the caret. This one
// presents the editor as an editable widget without that.
QAccessibleInterface* EditorAccessible(const QString& className, QObject* object)
{
    if (object != nullptr && object->isWidgetType() && className == QLatin1String("CVerUdaView"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::EditableText);
    return nullptr;
}

void InstallEditorAccessible()
{
    // The factory installed last is asked first.
    static const bool installed = [] {
        QAccessible::installFactory(EditorAccessible);
        return true;
    }();
    (void)installed;
}

} // namespace

CVerUdaView::CVerUdaView(const SyntaxTable& syntax, int documentKind, int plcFileChoice,
                         Environment environment, QWidget* parent)
    : QsciScintilla(parent), m_lexer(new CEditorLexer(syntax, documentKind, this)),
      m_documentKind(documentKind), m_plcFileChoice(plcFileChoice), m_environment(std::move(environment))
{
    InstallEditorAccessible();
    setObjectName(QStringLiteral("ProgramEditor"));
    setUtf8(true);
    setLexer(m_lexer);
    SetUpLook();
    SetUpShortcuts();
    // Text change notifications cost the base editor a walk from the start
    // of the file to the change (character offsets again), so typing far
    // down a large program slowed with every line above the caret.
    // Nothing here needs them (the margin follows the line count at each
    // update of the view instead), and every notification of a change
    // carries the flags of its action, so none is sent at all.
    SendScintilla(SCI_SETMODEVENTMASK, 0UL);
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, &CVerUdaView::FitLineNumberMargin);
    FitLineNumberMargin();
}

CVerUdaView::~CVerUdaView()
{
    setLexer(nullptr);
}

void CVerUdaView::SetUpLook()
{
    setPaper(CEditorLexer::Background());
    setColor(QColor(0, 0, 0));
    setFont(CEditorLexer::EditorFont());
    setSelectionBackgroundColor(QColor(128, 128, 128));
    // Selected text is drawn inverted: white for the black of plain text.
    setSelectionForegroundColor(QColor(255, 255, 255));
    setTabWidth(kTabWidth);
    setIndentationsUseTabs(true);
    setAutoIndent(false);
    setWrapMode(WrapNone);
    setMarginType(kLineNumberMargin, NumberMargin);
    setMarginLineNumbers(kLineNumberMargin, true);
    setMarginsFont(CEditorLexer::EditorFont());
    setMarginsBackgroundColor(QColor(210, 210, 210));
    setMarginWidth(1, 0);
    setFolding(NoFoldStyle);
    setCaretLineVisible(false);
    setBraceMatching(NoBraceMatch);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    SendScintilla(SCI_SETPRINTCOLOURMODE, SC_PRINT_COLOURONWHITE);
}

void CVerUdaView::SetUpShortcuts()
{
    const auto add = [this](const QKeySequence& keys, const std::function<void(CVerUdaView&)>& handler) {
        auto* action = new QAction(this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, [this, handler] {
            if (handler)
                handler(*this);
        });
        addAction(action);
    };
    add(QKeySequence::Find, m_environment.find);
    add(QKeySequence::Replace, m_environment.find);
    add(QKeySequence(Qt::CTRL | Qt::Key_G), m_environment.goToLine);
}

void CVerUdaView::FitLineNumberMargin()
{
    const int digits = QString::number(std::max(lines(), 1)).size();
    if (digits == m_marginDigits)
        return;
    m_marginDigits = digits;
    setMarginWidth(kLineNumberMargin, QString(digits + 1, QLatin1Char('0')));
}

void CVerUdaView::SetDocumentText(const QString& text)
{
    setEolMode(text.contains(QLatin1String("\r\n")) ? EolWindows : EolUnix);
    setText(text);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    setModified(false);
    FitLineNumberMargin();
}

void CVerUdaView::SetDocumentBytes(const std::string& bytes)
{
    setEolMode(bytes.find("\r\n") != std::string::npos ? EolWindows : EolUnix);
    // Room for typing is made now: a buffer holding only the text would be
    // copied whole (text and styles) once its small spare room is used up,
    // a pause of tens of milliseconds on one key in a large file.
    const unsigned long spareRoom = bytes.size() / 4 + 64UL * 1024UL;
    SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(bytes.size()) + spareRoom);
    // Appended with its length: a NUL byte in the file must not end the text.
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.data());
    // The caret starts at the top: a line break put there and taken away
    // at once moves the buffer's gap and its per-line tables there now
    // rather than at the first Enter, which in a file of a million lines
    // would take a noticeable moment.
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    SendScintilla(SCI_INSERTTEXT, 0UL, "\n");
    SendScintilla(SCI_DELETERANGE, 0UL, 1L);
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    setModified(false);
    FitLineNumberMargin();
}

void CVerUdaView::ReplaceDocumentBytes(const std::string& bytes)
{
    setEolMode(bytes.find("\r\n") != std::string::npos ? EolWindows : EolUnix);
    // Replaced through the target with its length: a QString in between
    // would turn every byte that is not UTF-8 into a replacement character.
    beginUndoAction();
    SendScintilla(SCI_SETTARGETSTART, 0UL);
    SendScintilla(SCI_SETTARGETEND, static_cast<unsigned long>(SendScintilla(SCI_GETLENGTH)));
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), bytes.data());
    endUndoAction();
    setCursorPosition(0, 0);
    setModified(false);
    FitLineNumberMargin();
}

std::string CVerUdaView::DocumentBytes() const
{
    const auto length = static_cast<size_t>(SendScintilla(SCI_GETLENGTH));
    const auto* text = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return text != nullptr ? std::string(text, length) : std::string();
}

void CVerUdaView::GoToLine(int line)
{
    const int target = std::clamp(line, 1, std::max(lines(), 1)) - 1;
    setCursorPosition(target, 0);
    ensureLineVisible(target);
    setFocus();
}

void CVerUdaView::paste()
{
    const QString text = QApplication::clipboard()->text(QClipboard::Clipboard);
    if (text.isEmpty() || isReadOnly())
        return;
    // The pasted lines take the document's line ends, so a download or a
    // save never carries a mix of them.
    const QString lineEnd = eolMode() == EolWindows ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString converted = text;
    converted.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    converted.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (lineEnd != QLatin1String("\n"))
        converted.replace(QLatin1Char('\n'), lineEnd);
    beginUndoAction();
    replaceSelectedText(converted);
    endUndoAction();
}

void CVerUdaView::MarkModified()
{
    SetTitle(QString::fromStdString(MarkedTitle(Title().toStdString(), m_documentKind)));
}

void CVerUdaView::inputMethodEvent(QInputMethodEvent* event)
{
    // Text composed with an input method (Chinese, for one) arrives without
    // a key press, and marks the document all the same.
    if (!event->commitString().isEmpty())
        MarkModified();
    QsciScintilla::inputMethodEvent(event);
}

void CVerUdaView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Tab)
        MarkModified();
    // Ctrl+V by key goes through paste() too, so no formatting slips in.
    if (event->matches(QKeySequence::Paste)) {
        paste();
        event->accept();
        return;
    }
    QsciScintilla::keyPressEvent(event);
}

void CVerUdaView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_environment.flashSaved && m_environment.flashSaved())
        SetTitle(
            QString::fromStdString(ClickedTitle(Title().toStdString(), m_documentKind, m_plcFileChoice)));
    QsciScintilla::mousePressEvent(event);
}

void CVerUdaView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("EditorMenu"));
    const bool selected = hasSelectedText();
    menu.addAction(TextOf(EditorText::kCut), this, &QsciScintilla::cut)
        ->setEnabled(selected && !isReadOnly());
    menu.addAction(TextOf(EditorText::kCopy), this, &QsciScintilla::copy)->setEnabled(selected);
    menu.addAction(TextOf(EditorText::kPaste), this, &CVerUdaView::paste);
    menu.addSeparator();
    menu.addAction(TextOf(EditorText::kUndo), this, &QsciScintilla::undo)->setEnabled(isUndoAvailable());
    menu.addAction(TextOf(EditorText::kRedo), this, &QsciScintilla::redo)->setEnabled(isRedoAvailable());
    menu.addAction(TextOf(EditorText::kSelectAll), this, [this] { selectAll(); });
    menu.addSeparator();
    if (m_environment.find)
        menu.addAction(TextOf(EditorText::kReplace), this, [this] { m_environment.find(*this); });
    if (m_environment.goToLine)
        menu.addAction(TextOf(EditorText::kGoToLine), this, [this] { m_environment.goToLine(*this); });
    menu.exec(event->globalPos());
}

void CVerUdaView::closeEvent(QCloseEvent* event)
{
    if (isModified() && m_environment.mayClose && !m_environment.mayClose(*this)) {
        event->ignore();
        return;
    }
    event->accept();
}
