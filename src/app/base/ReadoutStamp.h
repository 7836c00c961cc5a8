#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

// Where a value on screen stands: read from the controller just now, held
// over from an earlier reply because the last read got none, or made up by
// offline mode, which answers every read without asking anybody.
enum class ReadoutState : std::uint8_t
{
    Live,
    Stale,
    Offline,
};

// A readout's state and when the controller last answered the read that
// gave it its value; no time before the first answer.
struct ReadoutStamp
{
    using Clock = std::chrono::system_clock;

    ReadoutState state = ReadoutState::Live;
    std::optional<Clock::time_point> lastGoodReply;

    bool IsLive() const { return state == ReadoutState::Live; }
    bool operator==(const ReadoutStamp&) const = default;
};
