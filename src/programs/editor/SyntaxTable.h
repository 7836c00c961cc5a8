#pragma once

#include <set>
#include <string>
#include <string_view>

// The editor's keywords: the "Prog" set (words of motion programs) and the
// "Plc" set (words of the PLC's C source), read once from the syntax file
// and shared by every editor. Words are case-sensitive.
struct SyntaxTable
{
    using WordSet = std::set<std::string, std::less<>>;

    WordSet prog;
    WordSet plc;
    bool fileRead = false;

    // Colouring works only when the file was read and gave a keyword.
    bool IsUsable() const { return fileRead && (!prog.empty() || !plc.empty()); }

    // The set for a document of this kind: Prog for motion programs, Plc
    // for everything else.
    const WordSet& SetFor(int documentKind) const;
    bool IsKeyword(std::string_view word, int documentKind) const;
};
