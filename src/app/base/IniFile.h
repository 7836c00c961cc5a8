#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One value to write with CIniFile::WriteStrings.
struct IniEntry
{
    std::string_view section;
    std::string_view key;
    std::string value;
};

// An INI settings file on disk (form: IniText.h).
//
// Reading: a missing or unreadable file, section or key gives the default; a
// file that is not a regular file or is larger than kMaxFileSize is treated as
// missing, so garbage or a wrong path never blocks or floods the reader.
// Values longer than the value limit are cut to it, as a fixed-size read
// buffer cuts them. Defaults are the caller's own and returned as given.
//
// Writing changes only the lines of the keys written and keeps every other
// byte. The new text goes to a temporary file in the same folder, is flushed
// to disk and then renamed over the file, so a crash leaves either the old or
// the new file, never a mix; a writable file in a folder that takes no new
// files is written in place. A value longer than the limit is refused rather
// than cut, so that nothing written reads back differently. A file without any
// write permission bit is read-only here even for a user whom the system
// would let write, and the write reports false.
class CIniFile
{
public:
    static constexpr std::size_t kMaxFileSize = 16u * 1024u * 1024u;

    CIniFile(std::string path, std::size_t maxValueLength)
        : m_path(std::move(path)), m_maxValueLength(maxValueLength)
    {
    }

    const std::string& Path() const { return m_path; }
    std::size_t MaxValueLength() const { return m_maxValueLength; }

    // The value of the key, cut to the value limit; nullopt when missing.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;

    // Creates the file, the section or the key as needed. False, file
    // unchanged, when the value cannot be stored (too long, a line break) or
    // the file cannot be replaced.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value) const;

    // Applies the entries in order up to the first that cannot be stored and
    // replaces the file once with what was applied. True when every entry was
    // stored; false when one was refused (those before it are kept) or the file
    // could not be replaced (nothing is kept).
    bool WriteStrings(std::span<const IniEntry> entries) const;

private:
    std::string m_path;
    std::size_t m_maxValueLength;
};

// The keys that a record's Read, stopping early, never reached, with the text
// each field held right after that Read. The record's Write leaves such a key
// out while its field is unchanged, so the file keeps its own value instead of
// a default nobody chose.
class CUnreadKeys
{
public:
    // entries: the record's fields in file order; the one at stoppedAt held
    // the value that ended the read, those after it were not read. The
    // stopping key itself is not kept back: its value in the file is what
    // breaks every read, and while it stays the later keys, written or not,
    // are never read again.
    void Remember(const std::vector<IniEntry>& entries, std::size_t stoppedAt);
    void Clear() { m_unread.clear(); }
    // The key is written from now on even when unchanged (the user chose its
    // value).
    void Forget(std::string_view section, std::string_view key);
    // entries without the unread keys whose text is still the remembered one.
    std::vector<IniEntry> WithoutUnchanged(std::vector<IniEntry> entries) const;

    bool operator==(const CUnreadKeys&) const = default;

private:
    struct Key
    {
        std::string section;
        std::string key;
        std::string value;
        bool operator==(const Key&) const = default;
    };
    std::vector<Key> m_unread;
};
