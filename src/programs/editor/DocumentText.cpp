#include "programs/editor/DocumentText.h"

namespace {

constexpr std::string_view kTabReplacement = "    ";

// Calls line(text) for each line of the text, without its line end; a last
// line without an end counts, an empty text has no line.
template <typename LineFunction> void ForEachLine(std::string_view text, LineFunction line)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            line(text.substr(start), false);
            return;
        }
        line(text.substr(start, end - start), true);
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
}

} // namespace

std::string NormaliseLineEnds(std::string_view text)
{
    std::string result;
    result.reserve(text.size() + text.size() / 32);
    ForEachLine(text, [&result](std::string_view line, bool ended) {
        result.append(line);
        if (ended)
            result.append("\r\n");
    });
    return result;
}

std::string LoadedDocumentText(std::string_view fileText)
{
    std::string result;
    result.reserve(fileText.size() + fileText.size() / 16);
    ForEachLine(fileText, [&result](std::string_view line, bool) {
        for (const char c : line) {
            if (c == '\t')
                result.append(kTabReplacement);
            else
                result.push_back(c);
        }
        result.push_back('\n');
    });
    return result;
}
