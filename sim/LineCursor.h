// Walks the lines of a text in place, so that applying a large file costs no
// memory beyond the file itself. A line ends at "\n" (a "\r" before it is
// dropped); a last line without "\n" counts, an empty text has no lines.
#ifndef SIM_LINECURSOR_H
#define SIM_LINECURSOR_H

#include <cstddef>
#include <string_view>
#include <utility>

namespace sim {

class CLineCursor
{
public:
    explicit CLineCursor(std::string_view text) : m_text(text) {}

    bool AtEnd() const { return m_position >= m_text.size(); }
    // The next line, left in place; empty at the end.
    std::string_view Peek() const { return LineAt(m_position).first; }
    std::string_view Next()
    {
        auto [line, next] = LineAt(m_position);
        m_position = next;
        ++m_number;
        return line;
    }
    // Passes over lines that hold nothing at all ("\n", "\r\n") in one go.
    void SkipEmptyLines()
    {
        while (m_position < m_text.size()) {
            if (m_text[m_position] == '\n') {
                m_position += 1;
            } else if (m_text[m_position] == '\r' && m_position + 1 < m_text.size() &&
                       m_text[m_position + 1] == '\n') {
                m_position += 2;
            } else {
                return;
            }
            ++m_number;
        }
    }
    // Number of the line Next() returned last, counting from 1.
    std::size_t LineNumber() const { return m_number; }
    // Where the next line starts in the text.
    std::size_t Position() const { return m_position; }

private:
    std::pair<std::string_view, std::size_t> LineAt(std::size_t start) const
    {
        if (start >= m_text.size()) {
            return {std::string_view(), m_text.size()};
        }
        std::size_t end = m_text.find('\n', start);
        std::size_t next = end == std::string_view::npos ? m_text.size() : end + 1;
        std::string_view line =
            m_text.substr(start, (end == std::string_view::npos ? m_text.size() : end) - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        return {line, next};
    }

    std::string_view m_text;
    std::size_t m_position = 0;
    std::size_t m_number = 0;
};

} // namespace sim

#endif
