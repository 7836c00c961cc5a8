/*
 * Keeps the program-editor documents as tabs of the main window's document area, each a
 * CVerUdaView built on the one keyword table m_syntax. Documents enter through NewDocument, which
 * OpenDocument and the Open command build on. It wires the view's callbacks (save prompt on close,
 * find, go to line) back into this object, then activates the tab and checks once whether
 * colouring is possible. Saving runs Save, then SaveAs when there is no path, then WriteTo; only a
 * successful WriteTo changes the path, the title and the modified flag. The commands registered in
 * the constructor all act on ActiveDocument. Reading the syntax file before the first document
 * keeps WarnOnceIfUncoloured from reporting a table that is only not yet filled.
 */
#include "programs/editor/ProgramEditors.h"

#include "app/core/AppContext.h"
#include "app/core/AppTexts.h"
#include "app/core/FileChooser.h"
#include "app/core/OutputLog.h"
#include "app/core/Prompter.h"
#include "app/ui/CommandRouter.h"
#include "app/ui/MainCommands.h"
#include "app/ui/MainFrame.h"
#include "app/ui/Ribbon.h"
#include "programs/editor/DocumentFile.h"
#include "programs/editor/DocumentText.h"
#include "programs/editor/DocumentTitles.h"
#include "programs/editor/EditorTexts.h"
#include "programs/editor/FindReplaceDlg.h"
#include "programs/editor/SyntaxFile.h"
#include "programs/editor/VerUdaView.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QToolButton>
#include <Qsci/qsciprinter.h>

namespace {

// Set by the constructor and searched for by Of(), so both must use this same name.
constexpr const char* kObjectName = "ProgramEditors";
// Id of the caption text asked of AppTexts for the save-on-close prompt.
constexpr int kApplicationTitle = 128;

QString TextOf(int id)
{
    return EditorTexts().Text(id);
}

QString AllFilesFilter()
{
    return TextOf(EditorText::kAllFiles) + QStringLiteral(" (*)");
}

// Qt separates the filters with ";;", so the chooser offers the template filter first and all
// files second.
QString DocumentFilter()
{
    return TextOf(EditorText::kTemplateFilter) + QStringLiteral("(*cfg;*.cc;*.h) (*.cfg *.cc *.h);;") +
           AllFilesFilter();
}

// canonicalFilePath is empty for a file that does not exist, so the absolute path stands in; such
// paths still compare, but without links resolved.
QString CanonicalPath(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// Null for a null window or one not holding an editor, so callers can loop over every subwindow.
CVerUdaView* ViewOf(const QMdiSubWindow* window)
{
    return window != nullptr ? qobject_cast<CVerUdaView*>(window->widget()) : nullptr;
}

} // namespace

// Parenting to the frame lets Of() find this object as a direct child; commands are registered at
// once, before any document exists.
CProgramEditors::CProgramEditors(CAppContext& context, CMainFrame& frame)
    : QObject(&frame), m_context(context), m_frame(frame)
{
    setObjectName(QString::fromLatin1(kObjectName));
    AddCommands();
}

CProgramEditors::~CProgramEditors() = default;

CProgramEditors* CProgramEditors::Of(const QObject& frame)
{
    return frame.findChild<CProgramEditors*>(QString::fromLatin1(kObjectName), Qt::FindDirectChildrenOnly);
}

QMdiArea& CProgramEditors::Area() const
{
    return *m_frame.Documents();
}

// --- Syntax file

bool CProgramEditors::ReadSyntaxFile(const std::string& path)
{
    // Words that are too long only produce a warning; the read still counts as a success.
    SyntaxParseResult result;
    if (!::ReadSyntaxFile(path, m_syntax, &result))
        return false;
    if (result.wordsTooLong > 0)
        qWarning("%s: %zu words longer than %zu characters ignored", path.c_str(), result.wordsTooLong,
                 kMaxSyntaxWordLength);
    return true;
}

// --- Selection

void CProgramEditors::SetSelectionSource(std::function<EditorSelection()> source)
{
    m_selection = std::move(source);
}

EditorSelection CProgramEditors::Selection() const
{
    // Until the program list installs a source, this gives kNoDocumentKind and choice 0.
    return m_selection ? m_selection() : EditorSelection{};
}

// --- Documents

CVerUdaView* CProgramEditors::NewDocument(const QString& title, const QString& text, int kind,
                                          int plcFileChoice)
{
    // Each callback captures this and is invoked by the view with itself as the argument.
    CVerUdaView::Environment environment;
    environment.flashSaved = [this] { return m_frame.IsFlashSaved(); };
    environment.mayClose = [this](CVerUdaView& view) {
        // Yes saves, and a cancelled or failed save keeps the tab open; No lets it close unsaved;
        // Cancel returns false and keeps it.
        const PromptAnswer answer = m_context.Prompter().Show(
            AppTexts().Text(kApplicationTitle), TextOf(EditorText::kAskToSave).arg(view.Title()),
            PromptIcon::Question, PromptButtons::YesNoCancel);
        if (answer == PromptAnswer::Yes)
            return Save(view);
        return answer == PromptAnswer::No;
    };
    // The view is activated first because FindInActive and GoToLineInActive work on
    // ActiveDocument, not on the view passed in.
    environment.find = [this](CVerUdaView& view) {
        Activate(view);
        FindInActive();
    };
    environment.goToLine = [this](CVerUdaView& view) {
        Activate(view);
        GoToLineInActive();
    };
    auto* view = new CVerUdaView(m_syntax, kind, plcFileChoice, std::move(environment));
    view->SetTitle(title);
    // SetDocumentText picks the line-end mode from the text and empties the undo buffer, so the
    // starting text cannot be undone away.
    view->SetDocumentText(text);
    m_frame.AddDocument(view);
    Prepare(*view);
    return view;
}

CVerUdaView* CProgramEditors::OpenDocument(const QString& path, const QString& title, int kind,
                                           int plcFileChoice, bool reportFailure)
{
    std::string bytes;
    std::string error;
    // With reportFailure false, a caller probing for a file gets null without a message box.
    if (!ReadWholeFile(path.toStdString(), bytes, error)) {
        if (reportFailure)
            m_context.Prompter().Show(TextOf(EditorText::kOpen),
                                      TextOf(EditorText::kCannotOpen).arg(QString::fromStdString(error)),
                                      PromptIcon::Error);
        return nullptr;
    }
    const QString shownTitle = title.isEmpty() ? QFileInfo(path).fileName() : title;
    // The tab is made empty and then filled by SetDocumentBytes, which appends the raw bytes with
    // their length, so NUL and non-UTF-8 bytes survive.
    CVerUdaView* view = NewDocument(shownTitle, QString(), kind, plcFileChoice);
    view->SetDocumentBytes(LoadedDocumentText(bytes));
    view->SetFilePath(path);
    return view;
}

// Activation comes before focus so the new tab is the one shown; the colouring check runs for
// every new document but reports only once.
void CProgramEditors::Prepare(CVerUdaView& view)
{
    Activate(view);
    view.setFocus();
    WarnOnceIfUncoloured();
}

void CProgramEditors::WarnOnceIfUncoloured()
{
    // Raised for every painting once; a message once per run is enough and
    // never stands in the way of editing.
    if (m_syntax.IsUsable() || m_warnedUncoloured)
        return;
    m_warnedUncoloured = true;
    const QString text = TextOf(EditorText::kUncoloured);
    // The output log is preferred, as a failure line; a modal prompt appears only when no log
    // exists.
    if (IOutputLog* log = m_context.OutputLog())
        log->AppendOutput(text + QStringLiteral("\r\n"), IOutputLog::kFailure);
    else
        m_context.Prompter().Show(TextOf(EditorText::kWarning), text, PromptIcon::Warning);
}

// The active document is checked first, so with duplicate titles it wins; otherwise the first
// match in subWindowList order is returned.
CVerUdaView* CProgramEditors::FindByTitle(const QString& title) const
{
    CVerUdaView* active = ActiveDocument();
    if (active != nullptr && active->Title() == title)
        return active;
    for (QMdiSubWindow* window : Area().subWindowList()) {
        CVerUdaView* view = ViewOf(window);
        if (view != nullptr && view->Title() == title)
            return view;
    }
    return nullptr;
}

// Each title is compared after UnmarkedTitle removes its modification marking, so a document is
// found whether it is marked or not.
CVerUdaView* CProgramEditors::FindByUnmarkedTitle(const QString& title) const
{
    const auto matches = [&title](const CVerUdaView* view) {
        return view != nullptr &&
               QString::fromStdString(std::string(UnmarkedTitle(view->Title().toStdString()))) == title;
    };
    CVerUdaView* active = ActiveDocument();
    if (matches(active))
        return active;
    for (QMdiSubWindow* window : Area().subWindowList()) {
        if (CVerUdaView* view = ViewOf(window); matches(view))
            return view;
    }
    return nullptr;
}

// Views without a file are skipped, so a document never yet saved never matches; unlike the title
// lookups, no preference goes to the active tab.
CVerUdaView* CProgramEditors::FindByPath(const QString& path) const
{
    const QString wanted = CanonicalPath(path);
    for (QMdiSubWindow* window : Area().subWindowList()) {
        CVerUdaView* view = ViewOf(window);
        if (view != nullptr && !view->FilePath().isEmpty() && CanonicalPath(view->FilePath()) == wanted)
            return view;
    }
    return nullptr;
}

CVerUdaView* CProgramEditors::ActiveDocument() const
{
    CVerUdaView* active = ViewOf(Area().activeSubWindow());
    if (active == nullptr) {
        // Offscreen or while another window has the focus, the area may
        // report none active: the current tab is still the one shown.
        active = ViewOf(Area().currentSubWindow());
    }
    return active;
}

// Does nothing when the document is not one of the area's tabs.
void CProgramEditors::Activate(CVerUdaView& document)
{
    for (QMdiSubWindow* window : Area().subWindowList()) {
        if (window->widget() == &document) {
            Area().setActiveSubWindow(window);
            return;
        }
    }
}

// --- Saving

bool CProgramEditors::Save(CVerUdaView& document)
{
    if (document.FilePath().isEmpty())
        return SaveAs(document);
    return WriteTo(document, document.FilePath());
}

// A read failure returns false without any message, unlike OpenDocument; the document keeps its
// text.
bool CProgramEditors::Reload(CVerUdaView& document)
{
    std::string bytes;
    std::string error;
    if (!ReadWholeFile(document.FilePath().toStdString(), bytes, error))
        return false;
    // Undoable: the text the file replaced can still be had back.
    document.ReplaceDocumentBytes(LoadedDocumentText(bytes));
    // The title becomes the plain file name, dropping any marking; ReplaceDocumentBytes has
    // already cleared the modified flag.
    document.SetTitle(QFileInfo(document.FilePath()).fileName());
    return true;
}

bool CProgramEditors::SaveAs(CVerUdaView& document)
{
    // The name comes from the title, in the folder of the document's file.
    const QString name = QString::fromStdString(ProposedSaveName(document.Title().toStdString()));
    // For a document at /p/a.cfg the proposal is the ProposedSaveName result inside /p; an unsaved
    // document gets the bare name and leaves the folder to the chooser.
    const QString proposed =
        document.FilePath().isEmpty() ? name : QFileInfo(document.FilePath()).dir().filePath(name);
    // A name typed without an extension gets the documents' default one.
    const QString path = m_context.FileChooser().SaveFile(TextOf(EditorText::kSaveAs), proposed,
                                                          DocumentFilter(), QStringLiteral(".cfg"));
    // An empty path means the user cancelled; no message is shown.
    if (path.isEmpty())
        return false;
    return WriteTo(document, path);
}

bool CProgramEditors::WriteTo(CVerUdaView& document, const QString& path)
{
    std::string error;
    // On failure the document keeps its old path, title and modified flag, so a failed Save As
    // does not redirect later Saves.
    if (!ReplaceFileContent(path.toStdString(), document.DocumentBytes(), error)) {
        m_context.Prompter().Show(TextOf(EditorText::kSave),
                                  TextOf(EditorText::kCannotSave).arg(QString::fromStdString(error)),
                                  PromptIcon::Error);
        return false;
    }
    // These change only after a successful write; a title taken from the file name carries no
    // marking.
    document.SetFilePath(path);
    document.SetTitle(QFileInfo(path).fileName());
    document.setModified(false);
    return true;
}

// --- Commands

void CProgramEditors::AddCommands()
{
    // Save goes through the frame's command registry rather than a new action; the standard key is
    // set only when that action has none, so a configured key is kept.
    m_frame.RegisterCommand(Cmd::kFileSave, [this] { SaveActive(); });
    if (QAction* save = m_frame.Commands().Action(Cmd::kFileSave);
        save != nullptr && save->shortcut().isEmpty())
        save->setShortcut(QKeySequence::Save);

    // id serves both as the text id for the label and as the action's data.
    struct CommandDef
    {
        int id;
        const char* name;
        QKeySequence keys;
        void (CProgramEditors::*handler)();
    };
    const CommandDef commands[] = {
        {EditorText::kOpen, "ID_FILE_OPEN", QKeySequence::Open, &CProgramEditors::OpenCommand},
        {EditorText::kSaveAs, "ID_FILE_SAVE_AS", QKeySequence::SaveAs, &CProgramEditors::SaveActiveAs},
        {EditorText::kPrint, "ID_FILE_PRINT", QKeySequence::Print, &CProgramEditors::PrintActive},
        {EditorText::kQuickPrint, "ID_FILE_PRINT_DIRECT", QKeySequence(), &CProgramEditors::QuickPrintActive},
        {EditorText::kPrintPreview, "ID_FILE_PRINT_PREVIEW", QKeySequence(),
         &CProgramEditors::PrintPreviewActive},
    };
    QMenu* mainMenu = nullptr;
    if (CRibbon* ribbon = m_frame.Ribbon(); ribbon != nullptr && ribbon->MainButton() != nullptr)
        mainMenu = ribbon->MainButton()->menu();
    // Taken before any insertion, so the five actions land in table order above the menu's
    // original first entry, with one separator after them; in an empty menu they are appended and
    // no separator is added.
    QAction* before =
        mainMenu != nullptr && !mainMenu->actions().isEmpty() ? mainMenu->actions().first() : nullptr;
    for (const CommandDef& command : commands) {
        auto* action = new QAction(TextOf(command.id), &m_frame);
        action->setObjectName(QString::fromLatin1(command.name));
        action->setData(command.id);
        action->setShortcut(command.keys);
        connect(action, &QAction::triggered, this, command.handler);
        // Added to the frame as well, so the shortcuts work even without a ribbon menu.
        m_frame.addAction(action);
        if (mainMenu != nullptr)
            mainMenu->insertAction(before, action);
    }
    if (mainMenu != nullptr && before != nullptr)
        mainMenu->insertSeparator(before);
}

void CProgramEditors::OpenCommand()
{
    const QString path =
        m_context.FileChooser().OpenFile(TextOf(EditorText::kOpen), QString(), AllFilesFilter());
    if (path.isEmpty())
        return;
    std::string converted;
    std::string error;
    std::string writeError;
    // The file's line ends are normalised on disk before it is opened, so the file may be
    // rewritten; only Converted goes on past this switch.
    switch (NormaliseFileLineEnds(path.toStdString(), converted, error, writeError)) {
    case LineEndOutcome::Unreadable:
        m_context.Prompter().Show(TextOf(EditorText::kOpen),
                                  TextOf(EditorText::kCannotOpen).arg(QString::fromStdString(error)),
                                  PromptIcon::Error);
        return;
    case LineEndOutcome::NotText:
        m_context.Prompter().Show(TextOf(EditorText::kOpen), TextOf(EditorText::kNotText).arg(path),
                                  PromptIcon::Warning);
        return;
    case LineEndOutcome::Converted:
        break;
    }
    // A file that may only be read is still shown; its line ends stay.
    if (!writeError.empty())
        m_context.Prompter().Show(TextOf(EditorText::kOpen),
                                  TextOf(EditorText::kLineEndsKept).arg(QString::fromStdString(writeError)),
                                  PromptIcon::Warning);
    // A file that is already open is brought to the front, not loaded into a second tab.
    if (CVerUdaView* open = FindByPath(path)) {
        Activate(*open);
        return;
    }
    const EditorSelection selection = Selection();
    // The keyword set comes from whatever the program list selected last.
    OpenDocument(path, QString(), selection.documentKind, selection.plcFileChoice);
}

void CProgramEditors::SaveActive()
{
    if (CVerUdaView* view = ActiveDocument())
        Save(*view);
}

void CProgramEditors::SaveActiveAs()
{
    if (CVerUdaView* view = ActiveDocument())
        SaveAs(*view);
}

void CProgramEditors::PrintActive()
{
    CVerUdaView* view = ActiveDocument();
    if (view == nullptr)
        return;
    // printRange with only the view prints the whole document.
    QsciPrinter printer;
    printer.setDocName(view->Title());
    QPrintDialog dialog(&printer, &m_frame);
    if (dialog.exec() == QDialog::Accepted)
        printer.printRange(view);
}

// No dialog: the document goes to the printer with its default settings.
void CProgramEditors::QuickPrintActive()
{
    if (CVerUdaView* view = ActiveDocument()) {
        QsciPrinter printer;
        printer.setDocName(view->Title());
        printer.printRange(view);
    }
}

void CProgramEditors::PrintPreviewActive()
{
    CVerUdaView* view = ActiveDocument();
    if (view == nullptr)
        return;
    QsciPrinter printer;
    printer.setDocName(view->Title());
    QPrintPreviewDialog preview(&printer, &m_frame);
    // The lambda holds printer by reference; exec() runs the preview to its end before this
    // function returns, so the reference outlives every repaint.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&printer, view](QPrinter*) { printer.printRange(view); });
    preview.exec();
}

void CProgramEditors::FindInActive()
{
    CVerUdaView* view = ActiveDocument();
    if (view == nullptr)
        return;
    // One dialog per view, kept as its child and found again on later calls; the Tool flag keeps
    // it floating above its window.
    auto* dialog = view->findChild<CFindReplaceDlg*>();
    if (dialog == nullptr) {
        dialog = new CFindReplaceDlg(*view, view);
        dialog->setWindowFlag(Qt::Tool);
    }
    // Selected text seeds the search field; without a selection the dialog keeps its earlier text.
    if (view->hasSelectedText())
        dialog->SetFindText(view->selectedText());
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void CProgramEditors::GoToLineInActive()
{
    CVerUdaView* view = ActiveDocument();
    if (view == nullptr)
        return;
    int line = 0;
    int index = 0;
    view->getCursorPosition(&line, &index);
    bool chosen = false;
    // The prompt is one-based, while getCursorPosition is zero-based. For a caret on line index 9
    // of 120 lines, it shows 10 and allows 1 to 120. The trailing "..." of the menu label is
    // removed for the title. Cancel leaves chosen false.
    const int target =
        QInputDialog::getInt(&m_frame, TextOf(EditorText::kGoToLine).remove(QStringLiteral("...")),
                             TextOf(EditorText::kGoToLinePrompt).arg(view->lines()), line + 1, 1,
                             std::max(view->lines(), 1), 1, &chosen);
    if (chosen)
        view->GoToLine(target);
}
