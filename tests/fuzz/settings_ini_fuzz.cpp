// Feeds random settings files and random edits to the INI text that
// Settings.ini and the tool settings are read and written through. Beyond
// "no crash, no sanitizer report" it checks what the settings rely on: a
// value read has no surrounding blanks, no line feed and no NUL; an edit is refused
// exactly for names and values the form cannot hold and then changes
// nothing; a value written is the value read, writing it again changes no
// byte, and every other key reads as before.
#include "app/base/IniText.h"

#include <cstdint>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <optional>
#include <string>
#include <string_view>

namespace {

void Require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

void CheckValueRead(const std::optional<std::string>& value)
{
    if (!value) {
        return;
    }
    Require(CIniText::Trim(*value) == *value);
    Require(value->find_first_of(std::string_view("\n\0", 2)) == std::string::npos);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string section = input.ConsumeRandomLengthString(16);
    const std::string key = input.ConsumeRandomLengthString(16);
    const std::string value = input.ConsumeRandomLengthString(64);
    const std::string otherSection = input.ConsumeRandomLengthString(16);
    const std::string otherKey = input.ConsumeRandomLengthString(16);
    CIniText text(input.ConsumeRemainingBytesAsString());
    const std::string original = text.Bytes();

    CheckValueRead(text.Find(section, key));
    const std::optional<std::string> otherBefore = text.Find(otherSection, otherKey);
    CheckValueRead(otherBefore);

    const bool storable = CIniText::IsValidSectionName(section) && CIniText::IsValidKeyName(key) &&
                          CIniText::IsStorableValue(value);
    const bool stored = text.Set(section, key, value);
    Require(stored == storable);
    if (!stored) {
        Require(text.Bytes() == original);
        return 0;
    }
    Require(text.Find(section, key) == std::string(CIniText::Trim(value)));
    if (!SameName(section, otherSection) || !SameName(key, otherKey)) {
        Require(text.Find(otherSection, otherKey) == otherBefore);
    }
    const std::string written = text.Bytes();
    Require(text.Set(section, key, value) && text.Bytes() == written);
    return 0;
}
