/*
 * Colours program text inside QScintilla. QScintilla calls styleText for a range, which widens it
 * to whole lines, reads those bytes straight from the editor's buffer and builds one style byte
 * per byte in m_styles. Each line goes through TokenizeLine and StyleOfRun, and StyleOf maps the
 * resulting RunStyle to one of three style numbers; line-end bytes get the default style. The
 * fixed colours, grey paper and monospace font are set as defaults at construction and are also
 * answered per style.
 */
#include "programs/editor/EditorLexer.h"

#include "programs/editor/SyntaxTable.h"

#include <QColor>
#include <QFont>
#include <Qsci/qsciscintilla.h>

namespace {

// Any RunStyle other than Keyword and Number is drawn as default text.
int StyleOf(RunStyle style)
{
    switch (style) {
    case RunStyle::Keyword:
        return CEditorLexer::kStyleKeyword;
    case RunStyle::Number:
        return CEditorLexer::kStyleNumber;
    default:
        return CEditorLexer::kStyleDefault;
    }
}

} // namespace

CEditorLexer::CEditorLexer(const SyntaxTable& syntax, int documentKind, QObject* parent)
    : QsciLexerCustom(parent), m_syntax(syntax), m_documentKind(documentKind)
{
    setDefaultFont(EditorFont());
    setDefaultPaper(Background());
    setDefaultColor(QColor(0, 0, 0));
}

const char* CEditorLexer::language() const
{
    return "VerUda";
}

QString CEditorLexer::description(int style) const
{
    // Only the three styles in use have names; any other number gets an empty string.
    switch (style) {
    case kStyleDefault:
        return QStringLiteral("Default");
    case kStyleKeyword:
        return QStringLiteral("Keyword");
    case kStyleNumber:
        return QStringLiteral("Number");
    default:
        return {};
    }
}

QColor CEditorLexer::defaultColor(int style) const
{
    switch (style) {
    case kStyleKeyword:
        return QColor(0, 0, 255);
    case kStyleNumber:
        return QColor(255, 20, 0);
    default:
        return QColor(0, 0, 0);
    }
}

QColor CEditorLexer::defaultPaper(int) const
{
    return Background();
}

QFont CEditorLexer::defaultFont(int) const
{
    return EditorFont();
}

QFont CEditorLexer::EditorFont()
{
    QFont font;
    // The families are tried in order, and the style hint and fixed pitch keep a monospace
    // fallback when none of them is installed.
    font.setFamilies({QStringLiteral("Consolas"), QStringLiteral("DejaVu Sans Mono"),
                      QStringLiteral("Noto Mono"), QStringLiteral("Liberation Mono")});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSize(11); // a text cell about 18 pixels high (QScintilla takes point sizes)
    font.setWeight(QFont::Normal);
    return font;
}

QColor CEditorLexer::Background()
{
    return QColor(230, 230, 230);
}

void CEditorLexer::styleText(int start, int end)
{
    QsciScintilla* view = editor();
    // Nothing to do when detached from an editor or given an empty range.
    if (view == nullptr || end <= start)
        return;
    // Whole lines, their text read in place and their styles set in one go:
    // a jump to the end of a large file styles everything before it.
    const long firstLine = view->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, start);
    // end is one past the range, so end - 1 is its last byte.
    const long lastLine = view->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, end - 1);
    const long rangeStart = view->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, firstLine);
    const long lineCount = view->SendScintilla(QsciScintilla::SCI_GETLINECOUNT);
    // The last line has no next line, so its end is the document length.
    const long rangeEnd = lastLine + 1 < lineCount
                              ? view->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, lastLine + 1)
                              : view->SendScintilla(QsciScintilla::SCI_GETLENGTH);
    if (rangeEnd <= rangeStart)
        return;
    const auto length = static_cast<unsigned long>(rangeEnd - rangeStart);
    // SCI_GETRANGEPOINTER points into the document itself, so the range is not copied.
    const auto* text = reinterpret_cast<const char*>(
        view->SendScintilla(QsciScintilla::SCI_GETRANGEPOINTER, static_cast<unsigned long>(rangeStart),
                            static_cast<long>(length)));
    if (text == nullptr)
        return;

    const std::string_view range(text, length);
    // m_styles and m_runs are members only so that their storage is reused between calls.
    m_styles.clear();
    m_styles.reserve(length);
    size_t lineStart = 0;
    while (lineStart < range.size()) {
        size_t lineEnd = range.find_first_of("\r\n", lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = range.size();
        StyleLine(range.substr(lineStart, lineEnd - lineStart));
        size_t next = lineEnd;
        if (next < range.size())
            next += (range[next] == '\r' && next + 1 < range.size() && range[next + 1] == '\n') ? 2 : 1;
        m_styles.append(next - lineEnd, static_cast<char>(kStyleDefault));
        lineStart = next;
    }
    startStyling(static_cast<int>(rangeStart));
    // This sets length style bytes from the position given to startStyling, reading them all from
    // m_styles.
    view->SendScintilla(QsciScintilla::SCI_SETSTYLINGEX, length, m_styles.data());
}

void CEditorLexer::StyleLine(std::string_view line)
{
    TokenizeLine(line, m_runs);
    // A blank line, or one with no letter, digit or brace near its start, gets no runs and stays
    // all default.
    if (m_runs.empty()) {
        m_styles.append(line.size(), static_cast<char>(kStyleDefault));
        return;
    }
    for (const LineRun& run : m_runs)
        m_styles.append(run.length,
                        static_cast<char>(StyleOf(StyleOfRun(line, run, m_syntax, m_documentKind))));
}
