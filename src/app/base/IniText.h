#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text of an INI file held as its bytes, with the lookups and single-line
// edits that the settings files need.
//
// Form: a line whose first non-blank character is '[' starts a section named
// by the text up to the next ']' (a '[' line without ']' still ends the
// section above it but matches no name); a line with '=' holds a key and its
// value; a line starting with ';' or '#' is a comment; other lines are kept
// and ignored. Section and key names match without regard to ASCII case, and
// white space around names and values is not part of them. Keys before the
// first section belong to no section. Only the first section of a name counts,
// and within it only the first line of a key, for reading and for writing
// alike, so a value written is the value read. A UTF-8 byte order mark at the
// start is skipped. Text is bytes: any character set passes through unchanged.
class CIniText
{
public:
    CIniText() = default;
    explicit CIniText(std::string bytes) : m_bytes(std::move(bytes)) {}

    const std::string& Bytes() const { return m_bytes; }

    // The value of key in the first section called section, without the white
    // space around it and cut at an embedded NUL; nullopt when either is missing.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;

    // Sets key to value (without its surrounding white space, which a line
    // cannot hold) touching one line only: the key's line keeps everything up
    // to the value and its own line end; a missing key goes on a new line after
    // the last non-blank line of its section; a missing section goes at the end
    // of the text. New lines end as the text's first line does, CRLF when it has
    // none. False, text unchanged, for a name this form cannot hold or a value
    // with a line break or NUL.
    bool Set(std::string_view section, std::string_view key, std::string_view value);

    static bool IsValidSectionName(std::string_view name);
    static bool IsValidKeyName(std::string_view name);
    static bool IsStorableValue(std::string_view value);
    static std::string_view Trim(std::string_view text);

private:
    std::string m_bytes;
};
