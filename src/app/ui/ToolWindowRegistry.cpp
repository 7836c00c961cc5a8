/*
 * Keeps one slot per command id, pairing a ToolWindowSpec with a QPointer to the window it made.
 * Open follows the slot's mode: a modal window is made and run each time and never stored, New
 * replaces the stored window, and Once reuses it. A window deleted elsewhere reads as null, so it
 * is made again on the next Open.
 */
#include "app/ui/ToolWindowRegistry.h"

#include <QDialog>

CToolWindowRegistry::CToolWindowRegistry(QWidget& mainWindow) : m_mainWindow(mainWindow)
{
}

CToolWindowRegistry::~CToolWindowRegistry()
{
    DestroyAll();
}

void CToolWindowRegistry::Register(int commandId, ToolWindowSpec spec)
{
    // operator[] adds an empty slot for a new id. The old window is destroyed before the spec that
    // made it is replaced.
    Slot& slot = m_slots[commandId];
    Destroy(slot);
    slot.spec = std::move(spec);
}

bool CToolWindowRegistry::IsRegistered(int commandId) const
{
    const auto found = m_slots.find(commandId);
    // A slot whose create function is empty counts as not registered.
    return found != m_slots.end() && found->second.spec.create;
}

QWidget* CToolWindowRegistry::Make(Slot& slot)
{
    const bool owned = slot.spec.ownedByMain || slot.spec.mode == ToolWindowMode::Modal;
    QWidget* window = slot.spec.create(owned ? &m_mainWindow : nullptr);
    if (window == nullptr)
        return nullptr;
    if (!window->isWindow())
        window->setWindowFlag(Qt::Window); // a tool window, never embedded in its owner
    return window;
}

void CToolWindowRegistry::Show(const Slot& slot) const
{
    QWidget* window = slot.window;
    if (slot.spec.showNormal)
        window->showNormal();
    else
        window->show();
    window->raise();
    // Raising and activating bring a reused Once window to the front.
    window->activateWindow();
}

QWidget* CToolWindowRegistry::Open(int commandId)
{
    const auto found = m_slots.find(commandId);
    if (found == m_slots.end() || !found->second.spec.create)
        return nullptr;
    Slot& slot = found->second;
    switch (slot.spec.mode) {
    case ToolWindowMode::Modal: {
        QPointer<QWidget> window = Make(slot);
        if (window == nullptr)
            return nullptr;
        if (auto* dialog = qobject_cast<QDialog*>(window.data())) {
            dialog->exec();
        } else {
            // A modal window that is not a QDialog runs application-modal without blocking. It
            // deletes itself on close and is never stored in the slot.
            window->setWindowModality(Qt::ApplicationModal);
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->show();
            return window;
        }
        delete window.data(); // QPointer: the dialog may have deleted itself
        return nullptr;
    }
    case ToolWindowMode::New:
        Destroy(slot);
        break;
    case ToolWindowMode::Once:
        break;
    }
    // Once falls through to here. A null pointer, because the window was never made or has since
    // been deleted, leads to a new one.
    if (slot.window == nullptr)
        slot.window = Make(slot);
    if (slot.window == nullptr)
        return nullptr;
    Show(slot);
    return slot.window;
}

QWidget* CToolWindowRegistry::Window(int commandId) const
{
    const auto found = m_slots.find(commandId);
    return found == m_slots.end() ? nullptr : found->second.window.data();
}

std::vector<QWidget*> CToolWindowRegistry::Windows() const
{
    std::vector<QWidget*> windows;
    for (const auto& [id, slot] : m_slots) {
        if (slot.window != nullptr)
            windows.push_back(slot.window);
    }
    return windows;
}

void CToolWindowRegistry::Destroy(Slot& slot)
{
    // The spec stays in the slot, so after DestroyAll, Open can make each window again.
    delete slot.window.data();
    slot.window = nullptr;
}

void CToolWindowRegistry::DestroyAll()
{
    for (auto& [id, slot] : m_slots)
        Destroy(slot);
}
