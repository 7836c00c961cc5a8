/*
 * Looks up a word in the keyword set chosen by the document's kind.
 */
#include "programs/editor/SyntaxTable.h"

#include "programs/editor/DocumentKind.h"

const SyntaxTable::WordSet& SyntaxTable::SetFor(int documentKind) const
{
    // Every kind other than kMotionProgram, kNoDocumentKind included, gets the plc set.
    return documentKind == kMotionProgram ? prog : plc;
}

bool SyntaxTable::IsKeyword(std::string_view word, int documentKind) const
{
    if (word.empty() || !IsUsable())
        return false;
    const WordSet& words = SetFor(documentKind);
    return words.find(word) != words.end();
}
