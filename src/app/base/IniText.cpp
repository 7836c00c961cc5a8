/*
 * Holds an INI file's bytes and answers lookups and one-line edits on them. LineReader walks the
 * text line by line, records each line's content span and line end, and sorts it into blank,
 * section header, key or other. LocateKey runs that walk to find the first section of a name, the
 * first line of the key inside it and the section's last non-blank line. Find and Set both go
 * through LocateKey, so the line a write changes is the line a later read returns. Offsets in Line
 * point into the whole text and stay valid only until the bytes change.
 */
#include "app/base/IniText.h"

#include <algorithm>
#include <cstddef>

namespace {

// Checked only at offset 0 of the text; the same bytes later in a line are ordinary content.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// '\n' is absent because lines are already split at it before trimming; a lone '\r' inside a line
// counts as blank.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    }
    return true;
}

// The explicit length 3 keeps the NUL in the set; the literal alone would end before it.
bool HasLineBreakOrNul(std::string_view text)
{
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

enum class LineKind
{
    Blank,
    Section,
    Key,
    Other
};

// One line of the text: [begin, contentEnd) is its content, [contentEnd, end)
// its line end ("\r\n", "\n" or nothing for a last line without one).
struct Line
{
    std::size_t begin = 0;
    std::size_t contentEnd = 0;
    std::size_t end = 0;
    LineKind kind = LineKind::Blank;
    std::string_view name;    // section or key name, trimmed
    bool namesSection = true; // false for a '[' line without ']'
    std::size_t equals = 0;   // offset of '=' in the text, for keys
};

class LineReader
{
public:
    explicit LineReader(std::string_view text) : m_text(text) {}

    // Empty text yields no line, and text ending in '\n' yields no empty line after it. Example
    // "a\r\nb": the first line has begin 0, contentEnd 1 and end 3; the second has begin 3, and
    // contentEnd and end are both 4.
    bool Next(Line& line)
    {
        if (m_pos >= m_text.size())
            return false;
        line = Line{};
        line.begin = m_pos;
        const std::size_t newline = m_text.find('\n', m_pos);
        line.end = newline == std::string_view::npos ? m_text.size() : newline + 1;
        line.contentEnd = line.end;
        if (newline != std::string_view::npos) {
            line.contentEnd = newline;
            // The newline > begin test keeps an empty line from taking the previous line's '\r';
            // only a CR directly before the LF is stripped.
            if (newline > line.begin && m_text[newline - 1] == '\r')
                line.contentEnd = newline - 1;
        }
        std::size_t parseBegin = line.begin;
        if (line.begin == 0 && m_text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
            parseBegin = std::min(kByteOrderMark.size(), line.contentEnd);
        Classify(line, parseBegin);
        m_pos = line.end;
        return true;
    }

private:
    void Classify(Line& line, std::size_t parseBegin) const
    {
        const std::string_view content =
            CIniText::Trim(m_text.substr(parseBegin, line.contentEnd - parseBegin));
        if (content.empty()) {
            line.kind = LineKind::Blank;
        } else if (content.front() == '[') {
            line.kind = LineKind::Section;
            // The name is the trimmed text between '[' and the first ']', and anything after ']'
            // is ignored, so "[ Galvo ] ;x" names Galvo.
            const std::size_t close = content.find(']');
            line.namesSection = close != std::string_view::npos;
            if (line.namesSection)
                line.name = CIniText::Trim(content.substr(1, close - 1));
        } else if (content.front() == ';' || content.front() == '#') {
            line.kind = LineKind::Other;
        } else {
            // The first '=' within the content splits the line, so "a=b=c" is key a with value
            // b=c; equals is an offset into the whole text, for Find and Set.
            const std::size_t equals = m_text.substr(0, line.contentEnd).find('=', parseBegin);
            const std::string_view key = equals == std::string_view::npos
                                             ? std::string_view()
                                             : CIniText::Trim(m_text.substr(parseBegin, equals - parseBegin));
            // A line with no '=', or with nothing before it as in "=x", is kept but ignored.
            if (key.empty()) {
                line.kind = LineKind::Other;
            } else {
                line.kind = LineKind::Key;
                line.name = key;
                line.equals = equals;
            }
        }
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

bool IsNamed(const Line& line, std::string_view section)
{
    return line.kind == LineKind::Section && line.namesSection && EqualNoCase(line.name, section);
}

// Where the first section called section is and what it holds.
struct SectionPlace
{
    bool found = false;
    Line lastNonBlank; // the header itself when the section is empty
    bool keyFound = false;
    Line keyLine;
};

// One pass: once inside the section, the next header of any kind ends the search, so a later
// section of the same name is never entered, and keys before the first header never match.
SectionPlace LocateKey(std::string_view text, std::string_view section, std::string_view key)
{
    SectionPlace place;
    LineReader reader(text);
    Line line;
    bool inside = false;
    while (reader.Next(line)) {
        if (line.kind == LineKind::Section) {
            if (inside)
                break;
            if (IsNamed(line, section)) {
                inside = true;
                place.found = true;
                place.lastNonBlank = line;
            }
            continue;
        }
        // Blank lines are not recorded, so a new key goes before the blank lines that separate
        // sections; comment and other lines are recorded.
        if (!inside || line.kind == LineKind::Blank)
            continue;
        place.lastNonBlank = line;
        if (line.kind == LineKind::Key && EqualNoCase(line.name, key)) {
            place.keyFound = true;
            place.keyLine = line;
            break;
        }
    }
    return place;
}

// Decided by the first line alone; text without any '\n', empty text included, gets CRLF.
std::string_view LineEndOf(std::string_view text)
{
    const std::size_t newline = text.find('\n');
    if (newline == std::string_view::npos)
        return "\r\n";
    return (newline > 0 && text[newline - 1] == '\r') ? "\r\n" : "\n";
}

// Requires text ending in '\n'. Example "a=1\n\n": contentEnd is 4, the previous '\n' is at 3 and
// the last content is empty, so true; "a=1\n" gives false.
bool LastLineIsBlank(std::string_view text)
{
    // text ends with '\n' here; look at the content before that line end.
    std::size_t contentEnd = text.size() - 1;
    if (contentEnd > 0 && text[contentEnd - 1] == '\r')
        --contentEnd;
    if (contentEnd == 0)
        return true;
    const std::size_t previous = text.rfind('\n', contentEnd - 1);
    const std::size_t begin = previous == std::string_view::npos ? 0 : previous + 1;
    return CIniText::Trim(text.substr(begin, contentEnd - begin)).empty();
}

} // namespace

std::string_view CIniText::Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool CIniText::IsValidSectionName(std::string_view name)
{
    // Surrounding blanks are refused because reading trims names and would never match them; a ']'
    // would end the header early.
    return !name.empty() && Trim(name) == name && !HasLineBreakOrNul(name) &&
           name.find(']') == std::string_view::npos;
}

bool CIniText::IsValidKeyName(std::string_view name)
{
    // An '=' would split the key, and a leading '[', ';' or '#' would read back as a header or a
    // comment.
    return !name.empty() && Trim(name) == name && !HasLineBreakOrNul(name) &&
           name.find('=') == std::string_view::npos && name.front() != '[' && name.front() != ';' &&
           name.front() != '#';
}

bool CIniText::IsStorableValue(std::string_view value)
{
    return !HasLineBreakOrNul(value);
}

// A key line with nothing after '=' gives an empty string, not nullopt. Example "Freq = 50 \r\n"
// gives "50".
std::optional<std::string> CIniText::Find(std::string_view section, std::string_view key) const
{
    const SectionPlace place = LocateKey(m_bytes, section, key);
    if (!place.keyFound)
        return std::nullopt;
    const Line& line = place.keyLine;
    std::string_view value =
        std::string_view(m_bytes).substr(line.equals + 1, line.contentEnd - line.equals - 1);
    value = value.substr(0, value.find('\0'));
    return std::string(Trim(value));
}

bool CIniText::Set(std::string_view section, std::string_view key, std::string_view value)
{
    // All checks come before any edit, so a false return leaves m_bytes as it was.
    if (!IsValidSectionName(section) || !IsValidKeyName(key) || !IsStorableValue(value))
        return false;
    // Trimmed so that the stored value equals what Find returns.
    value = Trim(value);
    const std::string eol(LineEndOf(m_bytes));
    const SectionPlace place = LocateKey(m_bytes, section, key);

    if (place.keyFound) {
        // Keep the key as spelled and the spacing after '='; replace the value.
        const Line& line = place.keyLine;
        // Only the spaces and tabs after '=' are kept; the old value and its trailing blanks are
        // replaced, and the line end stays. Example "Freq = 50 \r\n" set to 60 becomes "Freq =
        // 60\r\n".
        std::size_t valueBegin = line.equals + 1;
        while (valueBegin < line.contentEnd && (m_bytes[valueBegin] == ' ' || m_bytes[valueBegin] == '\t'))
            ++valueBegin;
        m_bytes.replace(valueBegin, line.contentEnd - valueBegin, value);
        return true;
    }

    // Appended piece by piece: GCC 12 at -O3 warns wrongly (-Wrestrict)
    // about a chain of + that starts with a short string.
    std::string keyLine(key);
    keyLine += '=';
    keyLine += value;
    keyLine += eol;
    if (place.found) {
        const Line& after = place.lastNonBlank;
        std::string insertion = keyLine;
        // Example "[S]\nk=1" adding j=2: eol is "\n", the insertion is "\nj=2\n" and the result is
        // "[S]\nk=1\nj=2\n".
        if (after.end == after.contentEnd) // the text's last line, without a line end
            insertion = eol + insertion;
        m_bytes.insert(after.end, insertion);
        return true;
    }

    // A new section is set off by one blank line, so "[A]\nx=1" setting B.y=2 gives
    // "[A]\nx=1\n\n[B]\ny=2\n"; empty text starts directly with the header.
    if (!m_bytes.empty()) {
        if (m_bytes.back() != '\n')
            m_bytes += eol;
        if (!LastLineIsBlank(m_bytes))
            m_bytes += eol;
    }
    m_bytes += '[';
    m_bytes += section;
    m_bytes += ']';
    m_bytes += eol;
    m_bytes += keyLine;
    return true;
}
