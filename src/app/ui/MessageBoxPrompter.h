#pragma once

#include "app/core/Prompter.h"

#include <QPointer>
#include <QWidget>

// The prompter of the running application: a modal message box over the
// given window (or the active one). Called from a worker thread, it shows
// the box on the user-interface thread and waits there for the answer.
class CMessageBoxPrompter : public IPrompter
{
public:
    explicit CMessageBoxPrompter(QWidget* parent = nullptr) : m_parent(parent) {}

    PromptAnswer Show(const QString& title, const QString& text, PromptIcon icon,
                      PromptButtons buttons = PromptButtons::Ok) override;

private:
    PromptAnswer ShowHere(const QString& title, const QString& text, PromptIcon icon, PromptButtons buttons);

    QPointer<QWidget> m_parent;
};
