/*
 * Parses the comma-separated keyword file into the two sets of a SyntaxTable, in one pass over the
 * text. ReadSyntaxFile reads the whole file in binary, hands it to ParseSyntaxText and then marks
 * the table read.
 */
#include "programs/editor/SyntaxFile.h"

#include <fstream>
#include <iterator>

namespace {

enum class Section
{
    None,
    Prog,
    Plc,
};

bool IsSkippedInFront(char c)
{
    return c == ' ' || c == '\r' || c == '\n';
}

} // namespace

SyntaxParseResult ParseSyntaxText(std::string_view text, SyntaxTable& table)
{
    SyntaxParseResult result;
    Section section = Section::None;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != ',') {
            // start moves past a space, CR or LF only while no other character has been seen, so
            // inner and trailing spaces stay in the word: " a b ," gives "a b ".
            if (i == start && IsSkippedInFront(c))
                ++start;
            continue;
        }
        const std::string_view word = text.substr(start, i - start);
        // Text after the last comma is never taken as a word.
        start = i + 1;
        if (word == "PROG") {
            section = Section::Prog;
        } else if (word == "PLC") {
            section = Section::Plc;
        } else if (word.size() > kMaxSyntaxWordLength) {
            // Never cut to fit: a cut word would colour a different word.
            ++result.wordsTooLong;
        } else if (!word.empty() && section != Section::None) {
            SyntaxTable::WordSet& words = section == Section::Prog ? table.prog : table.plc;
            // A word already in the set is not counted again.
            if (words.emplace(word).second)
                ++result.wordsAdded;
        }
    }
    return result;
}

bool ReadSyntaxFile(const std::string& path, SyntaxTable& table, SyntaxParseResult* result)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return false;
    const SyntaxParseResult parsed = ParseSyntaxText(text, table);
    // Set even when no word was added; IsUsable then still reports false.
    table.fileRead = true;
    if (result != nullptr)
        *result = parsed;
    return true;
}
