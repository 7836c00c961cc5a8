// Data gathering: one sample of motors 1 and 2 every servo period, kept in
// blocks so that a reader can take what was gathered without holding up the
// servo loop. At most kMaxSamples are kept; when full, the oldest block of
// kBlockSamples is dropped (so between kMinKeptSamples and kMaxSamples of the
// latest samples remain). At the default servo period of 1 ms that is over
// four minutes, so a gathered test run of a minute or two is uploaded whole;
// full, the store takes about 19 MB for the samples and, once they were
// uploaded, 20 to 50 MB for their text.
//
// Text form, one line per sample after the header "A=<counts per mm of motor
// 1>,B=<of motor 2>":
//   X=<act 1>,Y=<act 2>,U=<act vel 1>,V=<act vel 2>,x=<cmd 1>,y=<cmd 2>,u=<cmd vel 1>,v=<cmd vel 2>,t=<ms>
// positions in counts, velocities in counts/s, all with three decimals;
// t counts from 0 at "gatgat". Without samples the text is empty.
#ifndef SIM_GATHERRECORDER_H
#define SIM_GATHERRECORDER_H

#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sim {

struct GatherSample
{
    double actual1, actual2, actualVelocity1, actualVelocity2;
    double command1, command2, commandVelocity1, commandVelocity2;
    double timeMs;
};

class CGatherRecorder
{
public:
    static constexpr std::size_t kBlockSamples = 4096;
    static constexpr std::size_t kMaxBlocks = 64;
    static constexpr std::size_t kMaxSamples = kBlockSamples * kMaxBlocks;
    static constexpr std::size_t kMinKeptSamples = kMaxSamples - kBlockSamples + 1;

    // A full block never changes again: the first reader that wants it as
    // text formats it once for every later one, so that repeated uploads of
    // minutes of samples cost a copy rather than formatting them anew (and
    // the servo loop never formats anything).
    struct Block
    {
        std::vector<GatherSample> samples;
        mutable std::once_flag formatted;
        mutable std::string text;
    };

    // What a reader takes: full blocks are shared, the samples of the last
    // one, still growing, copied.
    struct Snapshot
    {
        long scaleA = 0;
        long scaleB = 0;
        std::vector<std::shared_ptr<const Block>> full;
        std::vector<GatherSample> last;
    };

    void Start(long scaleA, long scaleB);
    void Stop() { m_running = false; }
    bool Running() const { return m_running; }
    void Clear();
    void Add(const GatherSample& sample);
    std::size_t SampleCount() const;

    Snapshot Take() const;
    static void AppendText(const Snapshot& snapshot, std::string& out);

private:
    bool m_running = false;
    long m_scaleA = 0;
    long m_scaleB = 0;
    std::deque<std::shared_ptr<Block>> m_blocks;
};

} // namespace sim

#endif
