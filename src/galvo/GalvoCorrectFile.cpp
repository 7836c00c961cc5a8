/*
 * Reads and writes the text form of several correction tables. ReadCorrectionFile walks the text
 * line by line, skips blank lines and lines starting with ';', and hands every other line to
 * ReadCommand. ReadCommand splits the line into blank-separated words, checks the table number and
 * checks each KEYvalue item against GalvoCorrectKeys. The first error clears the tables gathered
 * so far and reports its line, so a caller gets every table or none. WriteCorrectionFile puts a
 * comment line first and then one FormatSgcpCommand line per table.
 */
#include "galvo/GalvoCorrectFile.h"

#include "app/base/DecimalText.h"

#include <algorithm>
#include <bitset>
#include <cctype>
#include <optional>

namespace {

// The header starts with ';', so ReadCorrectionFile skips it like any other comment line.
constexpr std::string_view kHeader =
    "; VerUda galvanometer correction parameters: one SGCP command per table";

bool IsBlank(char c)
{
    // '\r' counts as blank, so lines of a file with "\r\n" line ends lose their trailing CR when
    // trimmed.
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The next blank-separated word of text, removed from it.
std::string_view TakeWord(std::string_view& text)
{
    // Leading blanks are skipped first, so the word starts at its first character; when only
    // blanks remain the word is empty, and that empty word ends ReadCommand's loop.
    text = Trimmed(text);
    std::size_t end = 0;
    while (end < text.size() && !IsBlank(text[end]))
        ++end;
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

bool EqualsWithoutCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

std::optional<std::size_t> KeyIndex(std::string_view name)
{
    const auto& keys = GalvoCorrectKeys();
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (EqualsWithoutCase(name, keys[i].name))
            return i;
    return std::nullopt;
}

// "SGCP n KEYvalue ..." into paras; the error, or None.
CorrectionFileError ReadCommand(std::string_view line, GalvoCorrectParas& paras)
{
    // The case of the first word is ignored, so "sgcp 2 ..." is taken as well.
    if (!EqualsWithoutCase(TakeWord(line), "SGCP"))
        return CorrectionFileError::NotCommand;
    const std::optional<std::int32_t> table = ParseDecimalInt(TakeWord(line));
    // Only 1 to kTables (8) passes; a table number of 0 or 9 gives BadTable.
    if (!table || *table < 1 || *table > GalvoCorrectParas::kTables)
        return CorrectionFileError::BadTable;
    // Reset to defaults first, so keys the line leaves out take their default values and not those
    // of an earlier line.
    paras = GalvoCorrectParas{};
    paras.table = static_cast<std::uint8_t>(*table);
    // One bit per entry of GalvoCorrectKeys, indexed by KeyIndex, so a key given twice on a line
    // is refused.
    std::bitset<18> seen;
    for (std::string_view item = TakeWord(line); !item.empty(); item = TakeWord(line)) {
        // The item splits at its first non-letter, for example "DNX-1.5" into key "DNX" and value
        // text "-1.5", or "LF163" into "LF" and "163".
        std::size_t letters = 0;
        while (letters < item.size() && std::isalpha(static_cast<unsigned char>(item[letters])))
            ++letters;
        const std::optional<std::size_t> key = KeyIndex(item.substr(0, letters));
        const std::optional<double> value = ParseDecimalReal(item.substr(letters));
        if (!key || !value || seen.test(*key))
            return CorrectionFileError::BadItem;
        seen.set(*key);
        const GalvoCorrectKey& info = GalvoCorrectKeys()[*key];
        // The test is negated, so a value that fails either comparison (NaN included) is refused;
        // bounds themselves pass.
        if (!(*value >= info.minimum && *value <= info.maximum))
            return CorrectionFileError::OutOfRange;
        paras.*info.field = *value;
    }
    return CorrectionFileError::None;
}

} // namespace

CorrectionFileResult ReadCorrectionFile(std::string_view text)
{
    CorrectionFileResult result;
    if (text.size() > kMaxCorrectionFileBytes) {
        result.error = CorrectionFileError::TooLarge;
        return result;
    }
    // Sized kTables + 1 so that table numbers 1..8 index the bits directly; bit 0 stays unused.
    std::bitset<GalvoCorrectParas::kTables + 1> tablesSeen;
    int lineNumber = 0;
    while (!text.empty()) {
        // For a last line without '\n', find gives npos and min turns it into the text's size.
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = Trimmed(text.substr(0, end));
        // Skips the line and its '\n'; min empties the text on a last line that has no '\n'.
        text.remove_prefix(std::min(end + 1, text.size()));
        // Blank and comment lines are counted too, so the reported line number matches the file's
        // own numbering.
        ++lineNumber;
        if (line.empty() || line.front() == ';')
            continue;
        GalvoCorrectParas paras;
        CorrectionFileError error = ReadCommand(line, paras);
        // A repeated table is only detected on a line that parsed without error.
        if (error == CorrectionFileError::None && tablesSeen.test(paras.table))
            error = CorrectionFileError::RepeatedTable;
        if (error != CorrectionFileError::None) {
            result.error = error;
            result.line = lineNumber;
            result.tables.clear();
            return result;
        }
        tablesSeen.set(paras.table);
        result.tables.push_back(paras);
    }
    if (result.tables.empty())
        result.error = CorrectionFileError::NoTables;
    return result;
}

std::string WriteCorrectionFile(const std::vector<GalvoCorrectParas>& tables)
{
    // An empty vector gives the header alone, which ReadCorrectionFile would refuse with NoTables.
    std::string text(kHeader);
    text += '\n';
    for (const GalvoCorrectParas& paras : tables)
        text += FormatSgcpCommand(paras) + '\n';
    return text;
}
