#pragma once

#include <QString>
#include <Qsci/qsciscintilla.h>
#include <functional>
#include <string>

class CEditorLexer;
struct SyntaxTable;

// One program editor document: its text with keyword colouring, its title
// (the window title, with the modified marker), its file and its kind.
// Line numbers, undo and redo, find and replace and go to line come with it.
class CVerUdaView : public QsciScintilla
{
    Q_OBJECT

public:
    struct Environment
    {
        // Whether a save to the controller's flash has succeeded.
        std::function<bool()> flashSaved;
        // Asked when a modified document is closed: false keeps it open.
        std::function<bool(CVerUdaView&)> mayClose;
        std::function<void(CVerUdaView&)> find;
        std::function<void(CVerUdaView&)> goToLine;
    };

    CVerUdaView(const SyntaxTable& syntax, int documentKind, int plcFileChoice, Environment environment,
                QWidget* parent = nullptr);
    ~CVerUdaView() override;

    QString Title() const { return windowTitle(); }
    void SetTitle(const QString& title) { setWindowTitle(title); }
    QString FilePath() const { return m_filePath; }
    void SetFilePath(const QString& path) { m_filePath = path; }
    int DocumentKind() const { return m_documentKind; }
    int PlcFileChoice() const { return m_plcFileChoice; }

    // Replaces the whole text (the history starts afresh) and leaves the
    // document unmodified.
    void SetDocumentText(const QString& text);
    // The same from bytes, taken as they are (shown as UTF-8, anything else
    // kept byte for byte), without a round trip through QString: how files
    // and programs of the list are loaded.
    void SetDocumentBytes(const std::string& bytes);
    // Replaces the whole text with bytes taken as they are, as one undoable
    // change, the caret at the start; leaves the document unmodified.
    void ReplaceDocumentBytes(const std::string& bytes);
    // The text exactly as held: bytes that are not UTF-8 (a file in another
    // code page) and NUL bytes stay as they were loaded, which text() cannot
    // promise. What files are written from.
    std::string DocumentBytes() const;
    // Line numbers count from 1; the caret goes to the line's start.
    void GoToLine(int line);

public slots:
    // The clipboard's plain text replaces the selection, as one undoable change.
    void paste() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void MarkModified();
    void SetUpLook();
    void SetUpShortcuts();
    void FitLineNumberMargin();

    CEditorLexer* m_lexer;
    int m_documentKind;
    int m_plcFileChoice;
    Environment m_environment;
    QString m_filePath;
    int m_marginDigits = 0;
};
