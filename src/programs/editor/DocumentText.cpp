#include "programs/editor/DocumentText.h"

#include <cstring>

namespace {

constexpr std::string_view kTabReplacement = "    ";

// The first carriage return or line feed at or after start, or the end.
// memchr keeps this fast on files of millions of lines.
size_t LineEndFrom(std::string_view text, size_t start)
{
    const char* begin = text.data() + start;
    const size_t length = text.size() - start;
    const void* feed = std::memchr(begin, '\n', length);
    const size_t feedAt =
        feed != nullptr ? static_cast<size_t>(static_cast<const char*>(feed) - begin) : length;
    const void* ret = std::memchr(begin, '\r', feedAt);
    const size_t end = ret != nullptr ? static_cast<size_t>(static_cast<const char*>(ret) - begin) : feedAt;
    return start + end;
}

// Calls line(text) for each line of the text, without its line end; a last
// line without an end counts, an empty text has no line.
template <typename LineFunction> void ForEachLine(std::string_view text, LineFunction line)
{
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = LineEndFrom(text, start);
        if (end == text.size()) {
            line(text.substr(start));
            return;
        }
        line(text.substr(start, end - start));
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
}

void AppendWithoutTabs(std::string& result, std::string_view line)
{
    while (!line.empty()) {
        const void* tab = std::memchr(line.data(), '\t', line.size());
        if (tab == nullptr) {
            result.append(line);
            return;
        }
        const size_t at = static_cast<size_t>(static_cast<const char*>(tab) - line.data());
        result.append(line.substr(0, at));
        result.append(kTabReplacement);
        line.remove_prefix(at + 1);
    }
}

// Tab, line feed, vertical tab, form feed and carriage return; SUB ends
// files written by old DOS tools and ESC starts printer and terminal codes.
bool IsTextControl(unsigned char byte)
{
    return (byte >= '\t' && byte <= '\r') || byte == 0x1A || byte == 0x1B;
}

bool StartsWithWideByteOrderMark(std::string_view bytes)
{
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

} // namespace

bool IsText(std::string_view bytes)
{
    if (StartsWithWideByteOrderMark(bytes))
        return false;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && !IsTextControl(byte)) || byte == 0x7F)
            return false;
    }
    return true;
}

std::string NormaliseLineEnds(std::string_view text)
{
    std::string result;
    result.reserve(text.size() + text.size() / 32);
    ForEachLine(text, [&result](std::string_view line) {
        result.append(line);
        result.append("\r\n");
    });
    return result;
}

std::string LoadedDocumentText(std::string_view fileText)
{
    std::string result;
    result.reserve(fileText.size() + fileText.size() / 16);
    ForEachLine(fileText, [&result](std::string_view line) {
        AppendWithoutTabs(result, line);
        result.push_back('\n');
    });
    return result;
}
