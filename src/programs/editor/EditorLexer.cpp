#include "programs/editor/EditorLexer.h"

#include "programs/editor/SyntaxTable.h"

#include <QColor>
#include <QFont>
#include <Qsci/qsciscintilla.h>

namespace {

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
    font.setFamilies({QStringLiteral("Consolas"), QStringLiteral("DejaVu Sans Mono"),
                      QStringLiteral("Noto Mono"), QStringLiteral("Liberation Mono")});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(15); // a text cell about 18 pixels high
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
    if (view == nullptr || end <= start)
        return;
    const int firstLine = static_cast<int>(view->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, start));
    const int lastLine = static_cast<int>(view->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, end - 1));
    startStyling(static_cast<int>(view->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, firstLine)));
    for (int line = firstLine; line <= lastLine; ++line)
        StyleLine(line);
}

void CEditorLexer::StyleLine(int line)
{
    QsciScintilla* view = editor();
    const long lineStart = view->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line);
    const long lineEnd = view->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, line);
    const long nextLine = view->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line + 1);
    const long length = lineEnd - lineStart;
    m_lineBuffer.assign(static_cast<size_t>(length) + 1, '\0');
    if (length > 0)
        view->SendScintilla(QsciScintilla::SCI_GETTEXTRANGE, lineStart, lineEnd, m_lineBuffer.data());
    const std::string_view text(m_lineBuffer.data(), static_cast<size_t>(length));

    const std::vector<LineRun> runs = TokenizeLine(text);
    if (runs.empty())
        setStyling(static_cast<int>(length), kStyleDefault);
    for (const LineRun& run : runs)
        setStyling(static_cast<int>(run.length), StyleOf(StyleOfRun(text, run, m_syntax, m_documentKind)));
    // The line end; the last line has none (its "next line" is the end).
    const long tail = (nextLine > lineEnd ? nextLine : lineEnd) - lineEnd;
    if (tail > 0)
        setStyling(static_cast<int>(tail), kStyleDefault);
}
