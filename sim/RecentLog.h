// A bounded list of the most recent text lines, oldest first. Adding a line
// reuses the storage of the line it replaces, so a steady stream of commands
// does not allocate once the ring is full of lines of similar length.
#ifndef SIM_RECENTLOG_H
#define SIM_RECENTLOG_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

class CRecentLog
{
public:
    explicit CRecentLog(std::size_t capacity, std::size_t maxLineLength = 1024);

    // Adds a line; bytes that are not printable are written as "\xNN" and a
    // line longer than the limit is cut and marked with "...".
    void Add(std::string_view line);
    void Clear();

    std::size_t Size() const { return m_ring.size(); }
    std::uint64_t TotalAdded() const { return m_total; }
    // The lines, oldest first, each followed by "\n".
    void AppendText(std::string& out) const;

private:
    // Grows up to the capacity, then the oldest line is overwritten.
    std::vector<std::string> m_ring;
    std::size_t m_capacity;
    std::size_t m_next = 0;
    std::size_t m_maxLineLength;
    std::uint64_t m_total = 0;
};

} // namespace sim

#endif
