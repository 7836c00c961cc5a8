/*
 * Keeps the newest lines in a ring of strings, overwriting the oldest slot in place once the ring
 * holds `capacity` lines. Every stored line first passes through an escaper that hex-codes control
 * bytes and cuts long lines. AppendText reads the ring starting from its oldest slot.
 */
#include "sim/RecentLog.h"

#include <algorithm>

namespace sim {
namespace {

void AppendEscaped(std::string& out, std::string_view line, std::size_t maxLength)
{
    static const char kHex[] = "0123456789abcdef";
    bool cut = line.size() > maxLength;
    line = line.substr(0, maxLength);
    for (char c : line) {
        auto byte = static_cast<unsigned char>(c);
        // A backslash is doubled so that a literal "\x41" in the input stays distinguishable from
        // an escaped byte; a tab (0x09), for example, comes out as \x09 from the high and low
        // nibbles below.
        if (byte < 0x20 || byte == 0x7F || c == '\\') {
            out += '\\';
            if (c == '\\') {
                out += '\\';
                continue;
            }
            out += 'x';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    if (cut) {
        out += "...";
    }
}

} // namespace

CRecentLog::CRecentLog(std::size_t capacity, std::size_t maxLineLength)
    : m_capacity(std::max<std::size_t>(capacity, 1)), m_maxLineLength(maxLineLength)
{
}

void CRecentLog::Add(std::string_view line)
{
    if (m_ring.size() < m_capacity) {
        m_ring.emplace_back();
    }
    std::string& slot = m_ring[m_next];
    slot.clear();
    AppendEscaped(slot, line, m_maxLineLength);
    // With capacity 3, m_next cycles 0, 1, 2, 0, so the fourth line reuses the string of the
    // first.
    m_next = (m_next + 1) % m_capacity;
    ++m_total;
}

void CRecentLog::Clear()
{
    m_ring.clear();
    m_next = 0;
}

void CRecentLog::AppendText(std::string& out) const
{
    // Until the ring is full the oldest line is the first one.
    std::size_t start = m_ring.size() < m_capacity ? 0 : m_next;
    for (std::size_t i = 0; i < m_ring.size(); ++i) {
        out += m_ring[(start + i) % m_ring.size()];
        out += '\n';
    }
}

} // namespace sim
