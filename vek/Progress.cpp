/*
 * Turns byte counts into whole percentages and forwards only rising values: Report stops at 99 and
 * only Finish sends 100, so repeated or falling values never reach the callback.
 */
#include "vek/Progress.h"

namespace vek {

void CProgress::Report(std::uint64_t done, std::uint64_t total)
{
    if (total == 0) {
        return;
    }
    // done * 100 cannot overflow: files are far below 2^57 bytes.
    const std::uint64_t percent = done >= total ? 99 : done * 100 / total;
    Send(static_cast<int>(percent > 99 ? 99 : percent));
}

void CProgress::Finish()
{
    Send(100);
}

void CProgress::Send(int percent)
{
    if (percent <= m_last) {
        return;
    }
    m_last = percent;
    if (m_callback != nullptr) {
        m_callback(percent);
    }
}

} // namespace vek
