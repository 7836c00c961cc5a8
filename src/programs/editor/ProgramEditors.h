#pragma once

#include "programs/editor/DocumentKind.h"
#include "programs/editor/SyntaxTable.h"

#include <QObject>
#include <QString>
#include <functional>
#include <string>

class CAppContext;
class CMainFrame;
class CVerUdaView;
class QMdiArea;

// What the program list last selected (its DocumentKind and PlcFileChoice);
// new documents opened with "Open" take their keyword set from it.
struct EditorSelection
{
    int documentKind = kNoDocumentKind;
    int plcFileChoice = 0;
};

// The program editors of the main window: every document is a tab of the
// document area holding a CVerUdaView. Owns the keyword sets read from the
// syntax file at start-up, serves "Open", "Save", "Save As", the print
// commands and the editing commands (find, replace, go to line), and is what
// the program list uses to open, find and fill documents.
class CProgramEditors : public QObject
{
    Q_OBJECT

public:
    // A child of the main window; frame.Documents() holds the tabs.
    CProgramEditors(CAppContext& context, CMainFrame& frame);
    ~CProgramEditors() override;

    // The editors of a main window (null before they are made).
    static CProgramEditors* Of(const QObject& frame);

    // --- Syntax file (start-up step): false when the file cannot be read.
    bool ReadSyntaxFile(const std::string& path);
    const SyntaxTable& Syntax() const { return m_syntax; }

    // --- The program list's side
    void SetSelectionSource(std::function<EditorSelection()> source);
    EditorSelection Selection() const;

    // A new document with this text and title, shown as the active tab; it
    // has no file until saved. kind picks the keyword set and the marker
    // (kMotionProgram, kPlcProgram or kNoDocumentKind); plcFileChoice (1 =
    // cplc.cc, 2 = cplc.h) names the PLC file a PLC document stands for.
    CVerUdaView* NewDocument(const QString& title, const QString& text, int kind, int plcFileChoice = 0);
    // Loads a file (tabs become four spaces) into a new active tab titled
    // title (the file name when empty). Null when the file cannot be read
    // (with a message when reportFailure).
    CVerUdaView* OpenDocument(const QString& path, const QString& title, int kind, int plcFileChoice = 0,
                              bool reportFailure = true);
    // The open document with exactly this title / whose title without a
    // trailing "*" is this, looked for from the active one on; null if none.
    CVerUdaView* FindByTitle(const QString& title) const;
    CVerUdaView* FindByUnmarkedTitle(const QString& title) const;
    // The open document of this file (compared as canonical paths).
    CVerUdaView* FindByPath(const QString& path) const;
    CVerUdaView* ActiveDocument() const;
    void Activate(CVerUdaView& document);
    // Saves to the document's file, or asks for one (Save As) when it has
    // none. false: cancelled or failed (a message was shown).
    bool Save(CVerUdaView& document);
    bool SaveAs(CVerUdaView& document);
    // Shows the document's file as it is now, as one step the user can
    // undo; false (and the document left as it was) when the file cannot be
    // read.
    bool Reload(CVerUdaView& document);

    // --- Commands (also reachable from the main window's menu and keys)
    void OpenCommand();
    void SaveActive();
    void SaveActiveAs();
    void PrintActive();
    void QuickPrintActive();
    void PrintPreviewActive();
    void FindInActive();
    void GoToLineInActive();

private:
    void AddCommands();
    void Prepare(CVerUdaView& document);
    void WarnOnceIfUncoloured();
    bool WriteTo(CVerUdaView& document, const QString& path);
    QMdiArea& Area() const;

    CAppContext& m_context;
    CMainFrame& m_frame;
    SyntaxTable m_syntax;
    std::function<EditorSelection()> m_selection;
    bool m_warnedUncoloured = false;
};
