/*
 * Stores gathered samples in fixed-size blocks and renders them as text. Add fills the newest
 * block and drops the oldest once kMaxBlocks are held. Take shares the full blocks and copies the
 * growing one. AppendText formats each full block at most once through its once_flag, but formats
 * the copied last samples anew on every call.
 */
#include "sim/GatherRecorder.h"

#include <cmath>
#include <cstdio>

namespace sim {
namespace {

// Values far outside any travel are cut so that a line never outgrows its buffer.
double Printable(double value)
{
    constexpr double kLimit = 1e12;
    if (!std::isfinite(value)) {
        return 0;
    }
    // Non-finite values print as 0 and the rest stay within +-1e12, so each of the nine %.3f
    // fields stays near twenty characters and a line fits the 512-byte buffer.
    return std::fmax(-kLimit, std::fmin(kLimit, value));
}

// Room reserved per line of the last block: most lines are shorter.
constexpr std::size_t kTypicalLine = 128;

void AppendLines(const std::vector<GatherSample>& samples, std::string& out)
{
    char line[512];
    for (const GatherSample& s : samples) {
        int length = std::snprintf(
            line, sizeof line, "X=%.3f,Y=%.3f,U=%.3f,V=%.3f,x=%.3f,y=%.3f,u=%.3f,v=%.3f,t=%.3f\n",
            Printable(s.actual1), Printable(s.actual2), Printable(s.actualVelocity1),
            Printable(s.actualVelocity2), Printable(s.command1), Printable(s.command2),
            Printable(s.commandVelocity1), Printable(s.commandVelocity2), Printable(s.timeMs));
        // A line snprintf could not format whole is left out rather than cut.
        if (length > 0 && static_cast<std::size_t>(length) < sizeof line) {
            out.append(line, static_cast<std::size_t>(length));
        }
    }
}

} // namespace

void CGatherRecorder::Start(long scaleA, long scaleB)
{
    // Starting again discards what an earlier run gathered; Clear leaves the running flag as it
    // is.
    Clear();
    m_scaleA = scaleA;
    m_scaleB = scaleB;
    m_running = true;
}

void CGatherRecorder::Clear()
{
    m_blocks.clear();
}

void CGatherRecorder::Add(const GatherSample& sample)
{
    if (!m_running) {
        return;
    }
    // Blocks are only added when the last one is full, so every block but the last holds exactly
    // kBlockSamples, which SampleCount relies on.
    if (m_blocks.empty() || m_blocks.back()->samples.size() >= kBlockSamples) {
        // With 64 full blocks, sample 262145 drops the first block, leaving 258048 + 1 =
        // kMinKeptSamples.
        if (m_blocks.size() >= kMaxBlocks) {
            m_blocks.pop_front();
        }
        auto block = std::make_shared<Block>();
        block->samples.reserve(kBlockSamples);
        m_blocks.push_back(std::move(block));
    }
    m_blocks.back()->samples.push_back(sample);
}

std::size_t CGatherRecorder::SampleCount() const
{
    // Example: three blocks with 10 samples in the last give 2 * 4096 + 10 = 8202.
    return m_blocks.empty() ? 0 : (m_blocks.size() - 1) * kBlockSamples + m_blocks.back()->samples.size();
}

CGatherRecorder::Snapshot CGatherRecorder::Take() const
{
    Snapshot snapshot;
    snapshot.scaleA = m_scaleA;
    snapshot.scaleB = m_scaleB;
    if (m_blocks.empty()) {
        return snapshot;
    }
    // Full blocks are held by shared pointer, so a later drop in Add cannot free them while a
    // snapshot holds them.
    snapshot.full.assign(m_blocks.begin(), m_blocks.end() - 1);
    snapshot.last = m_blocks.back()->samples;
    return snapshot;
}

void CGatherRecorder::AppendText(const Snapshot& snapshot, std::string& out)
{
    if (snapshot.full.empty() && snapshot.last.empty()) {
        return; // nothing gathered: no data, not even a header
    }
    std::size_t size = 0;
    for (const auto& block : snapshot.full) {
        // Each block's text is formatted by whichever reader comes first; later calls only copy
        // it.
        std::call_once(block->formatted, [&block] { AppendLines(block->samples, block->text); });
        size += block->text.size();
    }
    std::string header =
        "A=" + std::to_string(snapshot.scaleA) + ",B=" + std::to_string(snapshot.scaleB) + "\n";
    out.reserve(out.size() + header.size() + size + snapshot.last.size() * kTypicalLine);
    out += header;
    for (const auto& block : snapshot.full) {
        out += block->text;
    }
    AppendLines(snapshot.last, out);
}

} // namespace sim
