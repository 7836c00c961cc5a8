#include "app/ui/DialogFileChooser.h"

#include <QApplication>
#include <QFileDialog>

QWidget* CDialogFileChooser::Parent() const
{
    return m_parent ? m_parent.data() : QApplication::activeWindow();
}

QString CDialogFileChooser::OpenFile(const QString& title, const QString& directory, const QString& filter)
{
    return QFileDialog::getOpenFileName(Parent(), title, directory, filter);
}

QString CDialogFileChooser::SaveFile(const QString& title, const QString& proposedName, const QString& filter)
{
    return QFileDialog::getSaveFileName(Parent(), title, proposedName, filter);
}

QString CDialogFileChooser::ChooseFolder(const QString& title, const QString& directory)
{
    return QFileDialog::getExistingDirectory(Parent(), title, directory);
}
