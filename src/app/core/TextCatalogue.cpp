/*
 * Looks texts up by id in a catalogue's table and turns them into the installed language, with a
 * marked placeholder for any id the table lacks.
 */
#include "app/core/TextCatalogue.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <algorithm>

const TextEntry* CTextCatalogue::Find(int id) const
{
    // A linear scan in table order; when two entries share an id, the first one wins.
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [id](const TextEntry& entry) { return entry.id == id; });
    return found == m_entries.end() ? nullptr : &*found;
}

QString CTextCatalogue::Text(int id) const
{
    const TextEntry* entry = Find(id);
    if (entry == nullptr) {
        qWarning("%s: no text with id %d", m_context, id);
        return MissingText(id);
    }
    return QCoreApplication::translate(m_context, entry->source.text, entry->source.comment);
}

QString MissingText(int id)
{
    return QStringLiteral("[missing text %1]").arg(id);
}
