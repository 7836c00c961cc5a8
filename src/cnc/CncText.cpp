/*
 * Holds a text as one byte string with a table of line spans. FromBytes finds the spans by
 * scanning for "\n"; FromLines lays the given lines out with a "\n" after each. Line returns views
 * into the stored bytes, and ReadFile loads a file in chunks and passes the bytes to FromBytes.
 */
#include "cnc/CncText.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>

CncText CncText::FromBytes(std::string bytes)
{
    CncText text;
    text.m_bytes = std::move(bytes);
    text.IndexLines();
    return text;
}

CncText CncText::FromLines(const std::vector<std::string_view>& lines)
{
    std::string bytes;
    for (std::string_view line : lines) {
        bytes.append(line);
        bytes.push_back('\n');
    }
    CncText text;
    text.m_bytes = std::move(bytes);
    // Indexed line by line: a line that holds a "\r" of its own keeps it.
    std::uint64_t start = 0;
    text.m_starts.reserve(lines.size());
    for (std::string_view line : lines) {
        text.m_starts.push_back({start, static_cast<std::uint32_t>(line.size())});
        // Lines "ab" and "c" give spans {0,2} and {3,1}: each start skips the line and its added
        // "\n".
        start += line.size() + 1;
    }
    return text;
}

void CncText::IndexLines()
{
    m_starts.clear();
    const char* data = m_bytes.data();
    const std::size_t size = m_bytes.size();
    m_starts.reserve(static_cast<std::size_t>(std::count(m_bytes.begin(), m_bytes.end(), '\n')) + 1);
    std::size_t start = 0;
    while (start < size) {
        const void* found = std::memchr(data + start, '\n', size - start);
        const std::size_t end =
            found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : size;
        std::size_t length = end - start;
        // For "G01\r\nX1\nY2" the spans are {0,3}, {5,2} and {8,2}; a "\r" with no "\n" after it
        // stays in its line.
        if (found && length > 0 && data[end - 1] == '\r') {
            --length;
        }
        // Lines longer than 4 GB cannot occur: the file size is limited far below.
        m_starts.push_back({start, static_cast<std::uint32_t>(length)});
        // A "\n" as the last byte leaves start equal to size, so no empty line follows it.
        start = end + 1;
    }
}

std::string_view CncText::Line(std::size_t index) const
{
    // at throws std::out_of_range for an index past the last line.
    const Span& span = m_starts.at(index);
    return std::string_view(m_bytes).substr(span.start, span.length);
}

CncText CncText::Subset(const std::vector<std::uint32_t>& indices) const
{
    std::vector<std::string_view> lines;
    lines.reserve(indices.size());
    for (std::uint32_t index : indices) {
        // FromLines copies these views, so the result owns its bytes; repeated indices repeat
        // their lines.
        lines.push_back(Line(index));
    }
    return FromLines(lines);
}

CncText::ReadResult CncText::ReadFile(const std::string& path, CncText& out, const Progress& progress)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        return ReadResult::CannotOpen;
    }
    const std::streamoff end = file.tellg();
    if (end < 0) {
        return ReadResult::CannotOpen;
    }
    const auto total = static_cast<std::uint64_t>(end);
    if (total > kMaxFileBytes) {
        return ReadResult::TooLarge;
    }
    file.seekg(0);
    // Chunks are 4 MiB: a 10 MiB file calls progress at 4, 8 and 10 MiB read.
    std::string bytes(static_cast<std::size_t>(total), '\0');
    constexpr std::uint64_t kChunk = 4u << 20;
    std::uint64_t done = 0;
    while (done < total) {
        const std::uint64_t want = std::min(kChunk, total - done);
        file.read(bytes.data() + done, static_cast<std::streamsize>(want));
        const auto got = static_cast<std::uint64_t>(file.gcount());
        done += got;
        if (got < want) {
            bytes.resize(static_cast<std::size_t>(done)); // shrank while being read
            break;
        }
        if (progress && !progress(done, total)) {
            // Cancelling returns before out is assigned, so out keeps its old text.
            return ReadResult::Cancelled;
        }
    }
    out = FromBytes(std::move(bytes));
    return ReadResult::Read;
}
