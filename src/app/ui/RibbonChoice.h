#pragma once

#include <set>

class QSettings;

// The buttons the user has taken off the ribbon ("Customize Ribbon"), kept in
// the per-user profile. The commands stay served (menus, other windows); only
// their buttons go.
class CRibbonChoice
{
public:
    // A command with a ribbon button, other than the one that brings hidden
    // buttons back: taking that off would leave no way back.
    static bool CanHide(int commandId);

    // What the profile keeps; ids that name no button that can be hidden
    // (an older or edited profile) are left out.
    static CRibbonChoice Read(const QSettings& profile);
    void Save(QSettings& profile) const;

    bool IsHidden(int commandId) const { return m_hidden.count(commandId) != 0; }
    // Ignored for a command that cannot be hidden.
    void SetHidden(int commandId, bool hidden);
    const std::set<int>& Hidden() const { return m_hidden; }

    bool operator==(const CRibbonChoice&) const = default;

private:
    std::set<int> m_hidden;
};
