/*
 * Wraps the toolkit's file dialogs to pick a file to open, a name to save under or a folder. Each
 * dialog is modal over the set parent, or else over the active window.
 */
#include "app/ui/DialogFileChooser.h"

#include <QApplication>
#include <QFileDialog>

QWidget* CDialogFileChooser::Parent() const
{
    // With no parent set, the active window is used, and that may itself be null.
    return m_parent ? m_parent.data() : QApplication::activeWindow();
}

QString CDialogFileChooser::OpenFile(const QString& title, const QString& directory, const QString& filter)
{
    return QFileDialog::getOpenFileName(Parent(), title, directory, filter);
}

QString CDialogFileChooser::SaveFile(const QString& title, const QString& proposedName, const QString& filter,
                                     const QString& defaultExtension)
{
    QFileDialog dialog(Parent(), title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog adds it before it asks about replacing an existing file.
    QString suffix = defaultExtension;
    // ".xml" and "xml" give the same default suffix; "*" sets none.
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    if (suffix != QLatin1String("*"))
        dialog.setDefaultSuffix(suffix);
    if (!proposedName.isEmpty())
        dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString CDialogFileChooser::ChooseFolder(const QString& title, const QString& directory)
{
    return QFileDialog::getExistingDirectory(Parent(), title, directory);
}
