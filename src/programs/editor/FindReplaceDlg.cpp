/*
 * Implements a find and replace dialog that drives one QScintilla editor through findFirst,
 * findNext and replace, reading every option from its own controls at each action. Find Next
 * searches forward from the caret and wraps. Replace swaps the selection only when it equals the
 * search text, then finds again. Replace All runs from the top without wrapping, as one undo step.
 * The editor is held through a QPointer, so each action first checks that it still exists, and the
 * status label reports a miss or the number replaced.
 */
#include "programs/editor/FindReplaceDlg.h"

#include "programs/editor/EditorTexts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

namespace {

QString TextOf(int id)
{
    return EditorTexts().Text(id);
}

} // namespace

CFindReplaceDlg::CFindReplaceDlg(QsciScintilla& editor, QWidget* parent)
    : QDialog(parent), m_editor(&editor), m_find(new QLineEdit(this)), m_replace(new QLineEdit(this)),
      m_matchCase(new QCheckBox(TextOf(EditorText::kMatchCase), this)),
      m_wholeWord(new QCheckBox(TextOf(EditorText::kWholeWord), this)), m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("FindReplaceDlg"));
    // The title reuses the Replace text, so "Replace..." loses its dots.
    setWindowTitle(TextOf(EditorText::kReplace).remove(QStringLiteral("...")));
    m_find->setObjectName(QStringLiteral("FindText"));
    m_replace->setObjectName(QStringLiteral("ReplaceText"));
    m_status->setObjectName(QStringLiteral("Status"));

    auto* form = new QFormLayout;
    form->addRow(TextOf(EditorText::kFindWhat), m_find);
    form->addRow(TextOf(EditorText::kReplaceWith), m_replace);
    form->addRow(m_matchCase);
    form->addRow(m_wholeWord);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* findNext = buttons->addButton(TextOf(EditorText::kFindNext), QDialogButtonBox::ActionRole);
    QPushButton* replace = buttons->addButton(TextOf(EditorText::kReplace).remove(QStringLiteral("...")),
                                              QDialogButtonBox::ActionRole);
    QPushButton* replaceAll =
        buttons->addButton(TextOf(EditorText::kReplaceAll), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(TextOf(EditorText::kClose), QDialogButtonBox::RejectRole);
    // Enter in either field runs Find Next.
    findNext->setDefault(true);
    connect(findNext, &QPushButton::clicked, this, [this] { FindNext(); });
    connect(replace, &QPushButton::clicked, this, [this] { Replace(); });
    connect(replaceAll, &QPushButton::clicked, this, [this] { ReplaceAll(); });
    // Close only rejects, which hides this modeless dialog.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_status);
    layout->addWidget(buttons);
}

void CFindReplaceDlg::SetFindText(const QString& text)
{
    m_find->setText(text);
}

void CFindReplaceDlg::SetReplaceText(const QString& text)
{
    m_replace->setText(text);
}

void CFindReplaceDlg::SetMatchCase(bool on)
{
    m_matchCase->setChecked(on);
}

void CFindReplaceDlg::SetWholeWord(bool on)
{
    m_wholeWord->setChecked(on);
}

QString CFindReplaceDlg::Status() const
{
    return m_status->text();
}

bool CFindReplaceDlg::FindFrom(int line, int index, bool wrap)
{
    // Plain text, not a regular expression, searched forward; the last true selects the match,
    // which Replace then checks.
    return m_editor->findFirst(m_find->text(), false, m_matchCase->isChecked(), m_wholeWord->isChecked(),
                               wrap, true, line, index, true);
}

bool CFindReplaceDlg::FindNext()
{
    m_status->clear();
    // A vanished editor or an empty search does nothing, and the status stays empty.
    if (!m_editor || m_find->text().isEmpty())
        return false;
    int line = 0;
    int index = 0;
    // A found match is selected with the caret after it, so the next search starts past it.
    m_editor->getCursorPosition(&line, &index);
    const bool found = FindFrom(line, index, true);
    if (!found)
        m_status->setText(TextOf(EditorText::kNotFound).arg(m_find->text()));
    return found;
}

bool CFindReplaceDlg::Replace()
{
    if (!m_editor || m_find->text().isEmpty())
        return false;
    // The selection is replaced only when it is what was searched for.
    const Qt::CaseSensitivity sensitivity =
        m_matchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // With "g01" selected, a search for "G01" and Match case off, the selection is replaced; with
    // Match case on it is not, and only the next match is found.
    if (m_editor->hasSelectedText() && m_editor->selectedText().compare(m_find->text(), sensitivity) == 0)
        m_editor->replaceSelectedText(m_replace->text());
    return FindNext();
}

int CFindReplaceDlg::ReplaceAll()
{
    m_status->clear();
    if (!m_editor || m_find->text().isEmpty())
        return 0;
    int count = 0;
    // Every replacement below becomes a single undo step.
    m_editor->beginUndoAction();
    // Each search goes on after the text put in, so a replacement holding
    // the searched text is not found again.
    for (bool found = FindFrom(0, 0, false); found; found = m_editor->findNext()) {
        m_editor->replace(m_replace->text());
        ++count;
    }
    m_editor->endUndoAction();
    // Three replacements show "3 replaced.", and none show "0 replaced.".
    m_status->setText(TextOf(EditorText::kReplacedCount).arg(count));
    return count;
}
