#pragma once

#include "app/core/FileChooser.h"

#include <QPointer>
#include <QWidget>

// The file chooser of the running application: the toolkit's file and
// folder dialogs, modal over the given window (or the active one).
class CDialogFileChooser : public IFileChooser
{
public:
    explicit CDialogFileChooser(QWidget* parent = nullptr) : m_parent(parent) {}

    QString OpenFile(const QString& title, const QString& directory, const QString& filter) override;
    QString SaveFile(const QString& title, const QString& proposedName, const QString& filter,
                     const QString& defaultExtension) override;
    QString ChooseFolder(const QString& title, const QString& directory) override;

private:
    QWidget* Parent() const;

    QPointer<QWidget> m_parent;
};
