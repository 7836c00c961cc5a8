// Hands percentages to a progress callback, each only once and rising.
#ifndef VEK_PROGRESS_H
#define VEK_PROGRESS_H

#include "vek/vek.h"

#include <cstdint>

namespace vek {

class CProgress
{
public:
    explicit CProgress(vek_progress_cb callback) : m_callback(callback) {}
    CProgress(const CProgress&) = delete;
    CProgress& operator=(const CProgress&) = delete;
    // A transfer that ends without Finish() still reports 100.
    ~CProgress() { Finish(); }

    // Reports done/total below 100; 100 is left to Finish().
    void Report(std::uint64_t done, std::uint64_t total);
    void Finish();

private:
    void Send(int percent);

    vek_progress_cb m_callback;
    int m_last = -1;
};

} // namespace vek

#endif
