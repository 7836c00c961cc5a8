/*
 * Keeps the set of command ids whose ribbon buttons are hidden, and stores it in the profile under
 * one key as a list of decimal strings. Read and SetHidden both pass ids through CanHide, so the
 * set only ever holds ids that may be hidden. Save removes the key when nothing is hidden.
 */
#include "app/ui/RibbonChoice.h"

#include "app/ui/MainCommands.h"

#include <QSettings>
#include <QStringList>

namespace {

constexpr const char* kHiddenKey = "RibbonHiddenButtons";

} // namespace

bool CRibbonChoice::CanHide(int commandId)
{
    // The command must be in the main table with a ribbon category, and must not be the Customize
    // Ribbon command.
    const CommandInfo* command = FindMainCommand(commandId);
    return command != nullptr && command->category != RibbonCategory::None &&
           commandId != Cmd::kCustomizeRibbon;
}

CRibbonChoice CRibbonChoice::Read(const QSettings& profile)
{
    CRibbonChoice choice;
    for (const QString& text : profile.value(QLatin1String(kHiddenKey)).toStringList()) {
        bool ok = false;
        // Surrounding spaces are ignored; an entry that is not a whole number is skipped.
        const int id = text.trimmed().toInt(&ok);
        if (ok)
            choice.SetHidden(id, true);
    }
    return choice;
}

void CRibbonChoice::Save(QSettings& profile) const
{
    // With nothing hidden the key is removed, and Read gives the same empty choice either way.
    if (m_hidden.empty()) {
        profile.remove(QLatin1String(kHiddenKey));
        return;
    }
    QStringList ids;
    // The set yields ids in ascending order, without duplicates.
    for (const int id : m_hidden)
        ids << QString::number(id);
    profile.setValue(QLatin1String(kHiddenKey), ids);
}

void CRibbonChoice::SetHidden(int commandId, bool hidden)
{
    // Showing is always allowed; hiding only for ids that CanHide accepts.
    if (!hidden)
        m_hidden.erase(commandId);
    else if (CanHide(commandId))
        m_hidden.insert(commandId);
}
