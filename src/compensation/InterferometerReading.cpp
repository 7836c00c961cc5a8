/*
 * Reads a file as bytes and splits it into lines, normalising "\n" and "\r\n" line ends to a
 * single "\n". Both functions clear the output first and stop with TooManyLines once the cap is
 * reached.
 */
#include "compensation/InterferometerReading.h"

#include <filesystem>
#include <fstream>
#include <iterator>

ReadProblem SplitTextLines(const std::string& text, std::size_t maxLines, std::vector<std::string>& lines)
{
    lines.clear();
    std::size_t pos = 0;
    while (pos < text.size()) {
        // The check runs before each push, so exactly maxLines lines are accepted and one more is
        // refused.
        if (lines.size() == maxLines)
            return ReadProblem::TooManyLines;
        std::size_t end = text.find('\n', pos);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        if (end == std::string::npos)
            end = text.size();
        // Only a single '\r' directly before the '\n' is removed; a lone '\r' does not end a line.
        // For example, "a\r\nb" gives "a\n" and "b\n".
        if (end > pos && text[end - 1] == '\r')
            --end;
        lines.push_back(text.substr(pos, end - pos) + "\n");
        pos = next;
    }
    return ReadProblem::None;
}

ReadProblem ReadTextLines(const std::string& path, std::size_t maxLines, std::vector<std::string>& lines)
{
    lines.clear();
    std::error_code error;
    // The error_code overload does not throw; a directory or a missing path is refused.
    if (!std::filesystem::is_regular_file(path, error))
        return ReadProblem::CannotOpen;
    // Binary mode keeps "\r" bytes unchanged, so SplitTextLines strips them the same way on every
    // platform.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return ReadProblem::CannotOpen;
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return ReadProblem::CannotOpen;
    return SplitTextLines(text, maxLines, lines);
}
