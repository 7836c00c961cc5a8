#pragma once

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QsciScintilla;

// Find and replace in one editor: modeless, kept above its editor.
class CFindReplaceDlg : public QDialog
{
    Q_OBJECT

public:
    CFindReplaceDlg(QsciScintilla& editor, QWidget* parent = nullptr);

    void SetFindText(const QString& text);
    void SetReplaceText(const QString& text);
    void SetMatchCase(bool on);
    void SetWholeWord(bool on);

    // Each returns whether something was found; the status line says what happened.
    bool FindNext();
    bool Replace();
    int ReplaceAll();
    QString Status() const;

private:
    bool FindFrom(int line, int index, bool wrap);

    QPointer<QsciScintilla> m_editor;
    QLineEdit* m_find;
    QLineEdit* m_replace;
    QCheckBox* m_matchCase;
    QCheckBox* m_wholeWord;
    QLabel* m_status;
};
