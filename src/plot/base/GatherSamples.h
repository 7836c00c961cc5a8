#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The nine values a gathered sample line carries, in the order the samples
// keep them.
enum class Channel : std::uint8_t
{
    Time,    // t, ms
    CmdPos1, // x, counts
    ActPos1, // X, counts
    CmdPos2, // y, counts
    ActPos2, // Y, counts
    CmdVel1, // u, as gathered
    ActVel1, // U, as gathered
    CmdVel2, // v, as gathered
    ActVel2, // V, as gathered
};

inline constexpr std::size_t kChannelCount = 9;

// The four accelerations derived from the velocities.
enum class Derived : std::uint8_t
{
    CmdAcc1, // of u
    ActAcc1, // of U
    CmdAcc2, // of v
    ActAcc2, // of V
};

inline constexpr std::size_t kDerivedCount = 4;

// The samples of one plot, one flat array per value, so that five million of
// them stay a few contiguous blocks and a curve walks one array.
struct GatherSamples
{
    std::array<std::vector<double>, kChannelCount> channels;
    std::array<std::vector<double>, kDerivedCount> derived;
    // Counts per millimetre of motors 1 and 2 from the last header line with
    // both values non-zero; 0 when the text had none.
    std::int32_t headerScaleA = 0;
    std::int32_t headerScaleB = 0;

    std::size_t Size() const { return channels[0].size(); }
    const std::vector<double>& operator[](Channel c) const { return channels[static_cast<std::size_t>(c)]; }
    std::vector<double>& operator[](Channel c) { return channels[static_cast<std::size_t>(c)]; }
    const std::vector<double>& operator[](Derived d) const { return derived[static_cast<std::size_t>(d)]; }
    std::vector<double>& operator[](Derived d) { return derived[static_cast<std::size_t>(d)]; }
    bool HasHeaderScales() const { return headerScaleA != 0 && headerScaleB != 0; }
    // Bytes the sample values take (what the reader allocates for them).
    std::size_t ValueBytes() const;
};
