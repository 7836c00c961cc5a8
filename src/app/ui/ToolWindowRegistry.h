#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

// How a tool window lives.
enum class ToolWindowMode
{
    Once,  // made at first use, later shown again with its state
    New,   // an open one is destroyed and a new one made at each use
    Modal, // made, run modally and destroyed at each use
};

struct ToolWindowSpec
{
    ToolWindowMode mode = ToolWindowMode::Once;
    // Makes the window; parent is the main window for owned and modal
    // windows, null for the others. Modal windows should be dialogs.
    std::function<QWidget*(QWidget* parent)> create;
    bool ownedByMain = false; // stays above the main window
    bool showNormal = false;  // shown restored rather than as it was left
};

// The tool-window slots of the main window: one per command, empty until the
// window is first opened. Windows without an owner are top-level windows of
// their own; the registry destroys every window it made when it goes (or on
// DestroyAll), so none outlives the main window.
class CToolWindowRegistry
{
public:
    explicit CToolWindowRegistry(QWidget& mainWindow);
    ~CToolWindowRegistry();
    CToolWindowRegistry(const CToolWindowRegistry&) = delete;
    CToolWindowRegistry& operator=(const CToolWindowRegistry&) = delete;

    // Replaces an earlier registration for the same command (and destroys
    // the window it made).
    void Register(int commandId, ToolWindowSpec spec);
    bool IsRegistered(int commandId) const;

    // Opens the command's window as its mode says. Returns the window shown,
    // or null for a modal window (already gone) and an unknown command.
    QWidget* Open(int commandId);

    // The command's window while it exists.
    QWidget* Window(int commandId) const;
    // Every window that exists, in command order.
    std::vector<QWidget*> Windows() const;

    void DestroyAll();

private:
    struct Slot
    {
        ToolWindowSpec spec;
        QPointer<QWidget> window;
    };

    QWidget* Make(Slot& slot);
    void Show(const Slot& slot) const;
    static void Destroy(Slot& slot);

    QWidget& m_mainWindow;
    std::map<int, Slot> m_slots;
};
