#pragma once

#include "programs/editor/LineTokenizer.h"

#include <Qsci/qscilexercustom.h>
#include <string>
#include <string_view>
#include <vector>

struct SyntaxTable;

// The keyword colouring of the program editor as a QScintilla lexer: each
// line is split by TokenizeLine and its runs styled as default text, keyword
// or number. QScintilla asks only for the lines it shows, so large files
// open fast.
class CEditorLexer : public QsciLexerCustom
{
    Q_OBJECT

public:
    static constexpr int kStyleDefault = 0;
    static constexpr int kStyleKeyword = 1;
    static constexpr int kStyleNumber = 2;

    // documentKind picks the keyword set (Prog for motion programs).
    CEditorLexer(const SyntaxTable& syntax, int documentKind, QObject* parent = nullptr);

    const char* language() const override;
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QColor defaultPaper(int style) const override;
    QFont defaultFont(int style) const override;
    void styleText(int start, int end) override;

    // The editor's font: a Consolas-like monospace face.
    static QFont EditorFont();
    static QColor Background();

private:
    // Appends the styles of one line (without its line end) to m_styles.
    void StyleLine(std::string_view line);

    const SyntaxTable& m_syntax;
    int m_documentKind;
    std::string m_styles;
    std::vector<LineRun> m_runs;
};
