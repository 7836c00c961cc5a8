#include "terminal/ErrControlDlg.h"

#include "terminal/DialogUnits.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The dialog's layout in dialog units.
constexpr int kLayoutWidthUnits = 275;
constexpr int kLayoutHeightUnits = 54;

// Messages end their lines the Windows way ("\r\nCompile Success!\r\n"); the
// text view would count "\r" and "\n" as two paragraph breaks.
QString WithPlainLineBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

CErrControlDlg::CErrControlDlg(QWidget* parent) : CScrollDialog(parent), m_view(new QTextEdit(Content()))
{
    auto* layout = new QVBoxLayout(Content());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    m_view->setReadOnly(true);
    m_view->setUndoRedoEnabled(false);
    m_view->setLineWrapMode(QTextEdit::NoWrap);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A right click reaches the dialog, which shows nothing.
    m_view->setContextMenuPolicy(Qt::NoContextMenu);

    SetFullSize(sizeHint());
}

void CErrControlDlg::AppendOutput(const QString& text, Rgb colour)
{
    QTextCursor cursor(m_view->document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format = cursor.charFormat();
    format.setFontWeight(QFont::Bold);
    format.setFontStrikeOut(false);
    format.setForeground(QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)));
    cursor.insertText(WithPlainLineBreaks(text), format);
    m_view->setTextCursor(cursor);
    ShowEnd();
}

void CErrControlDlg::ClearOutput()
{
    m_view->clear();
}

void CErrControlDlg::ShowEnd()
{
    m_view->ensureCursorVisible();
    QScrollBar* bar = m_view->verticalScrollBar();
    bar->setValue(bar->maximum());
    // Painted now: the caller may hold the interface thread for a while.
    m_view->viewport()->repaint();
}

void CErrControlDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape)
        event->accept();
    else
        CScrollDialog::keyPressEvent(event);
}

void CErrControlDlg::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}

QSize CErrControlDlg::sizeHint() const
{
    return DialogUnitsToPixels(*this, kLayoutWidthUnits, kLayoutHeightUnits);
}
