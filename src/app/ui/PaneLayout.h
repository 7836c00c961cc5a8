#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <Qt>
#include <array>
#include <cstddef>
#include <span>

class QDockWidget;
class QMainWindow;
class QSettings;

// The eight docking panes of the main window, in creation order.
enum class PaneId
{
    Output,
    Position,
    Terminal,
    Status,
    List,
    Jog,
    Plot,
    Gantry,
};

inline constexpr size_t kPaneCount = 8;

struct PaneInfo
{
    PaneId pane;
    int captionId; // in AppTexts
    int id;
    const char* objectName;
    QSize initialSize;
    Qt::DockWidgetArea area; // NoDockWidgetArea: floating
};

std::span<const PaneInfo> PaneTable();
const PaneInfo& PaneInfoOf(PaneId pane);
size_t PaneIndex(PaneId pane);

using PaneArray = std::array<QDockWidget*, kPaneCount>;

// Places the panes of a main window: where they go at start-up, the Basic
// and Advanced layouts, and the floating panes shown by their commands. The
// toolkit keeps docked panes at the sizes asked for here, so no pane needs
// to answer its own resizing while a layout is applied.
class CPaneLayout
{
public:
    static constexpr int kAdvancedListWidth = 250;

    CPaneLayout(QMainWindow& window, const PaneArray& panes);

    // Docks every pane where it starts; the floating ones start hidden.
    void DockAtStart();
    // Gives the docked panes of the start and the Basic layout their sizes,
    // scaled down in a window smaller than the sizes were made for; the
    // window must have been laid out (shown) for them to hold.
    void ResizeBasicPanes();
    // The window was resized: once it is large again after being squeezed,
    // the docked panes get the sizes of the layout in force back instead of
    // staying squeezed.
    void WindowResized(const QSize& size);
    // Output at the bottom; position, terminal and status side by side on
    // the left; the program list at the top; all five shown.
    void ApplyBasic();
    // The program list on the left, the terminal at the bottom with the
    // output as a tab beside it the first time (later the output stays
    // hidden); position and status hidden.
    void ApplyAdvanced();
    // The Plot, JOG and Gantry commands: a hidden pane floats at its fixed
    // rectangle's corner, the first time at the rectangle's size grown to
    // what its body needs, later at the size it had when it was hidden; a
    // shown one moves to that corner at the size of its body and comes to
    // the front.
    void ShowFloating(PaneId pane);
    // Shows a pane where it is and brings it to the front.
    void ShowAndActivate(PaneId pane);

    // The jog window's floating size across runs, kept in the user's
    // profile. A size read back opens the window next time, at least what
    // shows all its controls and at most the screen; anything else in the
    // profile is ignored and the window opens at its fitting size.
    void ReadFloatingSizes(const QSettings& profile);
    void SaveFloatingSizes(QSettings& profile) const;

    // The rectangle a floating pane takes when it is shown from hidden.
    static QRect FloatingRect(PaneId pane);

private:
    QDockWidget* Pane(PaneId pane) const { return m_panes[PaneIndex(pane)]; }
    void DockBasicPanes();
    void HideBasicPanes();
    void RememberFloatingSize(PaneId pane);
    void ResizeAdvancedPanes();
    double WindowScale(int windowExtent, int designExtent) const;
    int ScaledWidth(PaneId pane) const;
    int ScaledHeight(PaneId pane) const;
    QSize OpeningSize(PaneId pane) const;
    QSize FittingSize(PaneId pane) const;
    // The size it has when floating and shown, else the one it reopens at
    // (invalid when it has none yet).
    QSize CurrentFloatingSize(PaneId pane) const;

    QMainWindow& m_window;
    PaneArray m_panes;
    bool m_outputAttached = false;
    bool m_advanced = false;
    bool m_squeezed = false;
    QSize m_laidOutFor;                              // the window's size when the panes last got their sizes
    std::array<QSize, kPaneCount> m_floatingSizes{}; // invalid until a pane was hidden floating
};
