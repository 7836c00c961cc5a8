#pragma once

#include <QString>
#include <span>

// The user-visible texts of one subsystem, keyed by their numeric string ids,
// with the English text as the translation source.
//
// Adding a catalogue: write a table of TextEntry in the subsystem's
// <Name>Texts.cpp, each entry as
//     {31031, QT_TRANSLATE_NOOP3("CommTexts", "Normal communication!", "31031")},
// (context = the catalogue's name, disambiguation = the id as text, so that
// lupdate lists every id as a message of its own), wrap it in a
// CTextCatalogue with the same context and expose it through an accessor
// such as CommTexts(). Then refresh and translate res/i18n/veruda_zh_CN.ts
// (the update_translations target, see AppTexts.h).

struct TextSource
{
    const char* text;    // English
    const char* comment; // the id as text
};

struct TextEntry
{
    int id;
    TextSource source;
};

class CTextCatalogue
{
public:
    constexpr CTextCatalogue(const char* context, std::span<const TextEntry> entries)
        : m_context(context), m_entries(entries)
    {
    }

    // The text in the installed language; the English text when there is no
    // translation; MissingText(id) for an id the catalogue does not hold.
    QString Text(int id) const;

    // The entry with its English text, or nullptr for an unknown id.
    const TextEntry* Find(int id) const;
    bool Contains(int id) const { return Find(id) != nullptr; }

    const char* Context() const { return m_context; }
    std::span<const TextEntry> Entries() const { return m_entries; }

private:
    const char* m_context;
    std::span<const TextEntry> m_entries;
};

// What an unknown id shows: plainly wrong on screen, and findable in a test.
QString MissingText(int id);
