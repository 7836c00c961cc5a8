#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The lines of a CNC text, kept as one block of characters with the start of
// each line beside it: a million lines cost one allocation and a few
// megabytes, and any line is found at once by its index.
class CncText
{
public:
    CncText() = default;

    // Cuts the text at every "\n"; a "\r" before it is dropped, as a text-mode
    // read drops it. The piece after the last "\n" is a line when not empty.
    static CncText FromBytes(std::string bytes);
    static CncText FromLines(const std::vector<std::string_view>& lines);

    // Called now and then while a file is read: bytes read so far, the file's
    // size. False stops the read.
    using Progress = std::function<bool(std::uint64_t done, std::uint64_t total)>;
    enum class ReadResult
    {
        Read,
        CannotOpen,
        Cancelled,
        TooLarge,
    };
    // Files above this size are refused: the lines, their geometry and the
    // list would not fit a desktop's memory comfortably.
    static constexpr std::uint64_t kMaxFileBytes = 1ull << 30;
    static ReadResult ReadFile(const std::string& path, CncText& out, const Progress& progress = {});

    std::size_t LineCount() const { return m_starts.size(); }
    bool Empty() const { return m_starts.empty(); }
    std::string_view Line(std::size_t index) const;
    // A text of the lines at these indices, in the order given.
    CncText Subset(const std::vector<std::uint32_t>& indices) const;

private:
    struct Span
    {
        std::uint64_t start;
        std::uint32_t length;
    };
    void IndexLines();

    std::string m_bytes;
    std::vector<Span> m_starts;
};
