/*
 * Times the lines streamed into the galvanometer buffer. Stream lowercases each line, and Run
 * reads its code and returns the seconds it takes, updating pen position, laser state, marked
 * length and pulse timing on the way. Stream then adds those seconds to a single busy-until time
 * point. Travel turns a move's length into time, while Word and Leading pull numbers out of the
 * line text.
 */
#include "sim/GalvoPath.h"

#include "sim/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

namespace sim {
namespace {

constexpr double kMicrosecond = 1e-6;

bool IsNumberChar(char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+';
}

// The number that follows the first `letter` after the code, if any.
std::optional<double> Word(std::string_view words, char letter)
{
    const auto at = words.find(letter);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view rest = words.substr(at + 1);
    std::size_t length = 0;
    while (length < rest.size() && IsNumberChar(rest[length])) {
        ++length;
    }
    // std::from_chars takes no leading plus sign, so it is skipped and the length shortened to
    // match.
    if (!rest.empty() && rest.front() == '+') {
        rest.remove_prefix(1);
        --length;
    }
    double value = 0;
    const auto result = std::from_chars(rest.data(), rest.data() + length, value);
    // A malformed number or an infinite or NaN result counts as absent, so callers keep their
    // current value.
    if (result.ec != std::errc() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The whole number right at the start of text, 0 without one.
double Leading(std::string_view text)
{
    double value = 0;
    std::size_t length = 0;
    while (length < text.size() && IsNumberChar(text[length])) {
        ++length;
    }
    const auto result = std::from_chars(text.data(), text.data() + length, value);
    return result.ec == std::errc() && std::isfinite(value) ? value : 0.0;
}

double Dwell(double microseconds)
{
    // Negative dwells take no time; 500 us gives 0.0005 s.
    return std::max(microseconds, 0.0) * kMicrosecond;
}

} // namespace

void CGalvoPath::Stream(std::string_view line, double speed, Clock::time_point now)
{
    std::string lower(Trim(line));
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    // Lines with unknown codes take 0 s, and no line counts for more than kMaxLineTime (60 s).
    const double seconds = std::clamp(Run(lower, speed), 0.0, static_cast<double>(kMaxLineTime.count()));
    // Every line is counted, including those that take no time.
    ++m_lines;
    // A line starts when the one before it ends, or now if the buffer has run dry. Example: busy
    // until now + 5 s, a 2 s line makes it now + 7 s, capped at now + kMaxBacklog.
    const auto start = std::max(m_busyUntil, now);
    const auto end =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    m_busyUntil = std::min(end, now + kMaxBacklog);
}

double CGalvoPath::Travel(double length, double speed)
{
    if (m_laserOn) {
        // Length is added whenever the laser is on, whatever the move code; arcs count by their
        // arc length.
        m_marked += length;
    }
    if (!(speed > 0) || !std::isfinite(speed)) {
        // Zero, negative, infinite or NaN speed (NaN fails speed > 0) falls back to 100 mm/s, so
        // 10 mm then takes 0.1 s.
        speed = kFallbackSpeed;
    }
    return length / speed;
}

double CGalvoPath::Run(std::string_view lower, double speed)
{
    if (StartsWith(lower, "m1d") || StartsWith(lower, "m2d")) {
        // The second character tells M1 (on) from M2 (off); the dwell in microseconds follows the
        // "d".
        m_laserOn = lower[1] == '1';
        return Dwell(Leading(lower.substr(3)));
    }
    if (StartsWith(lower, "g04")) {
        std::string_view rest = lower.substr(3);
        // Both G04D500 and G04500 give a 500 us dwell.
        if (!rest.empty() && rest.front() == 'd') {
            rest.remove_prefix(1);
        }
        return Dwell(Leading(rest));
    }
    if (StartsWith(lower, "g12")) {
        // Either value may be left out and keeps its previous setting.
        m_pulseOn = Word(lower.substr(3), 'x').value_or(m_pulseOn);
        m_pulseOff = Word(lower.substr(3), 'y').value_or(m_pulseOff);
        return 0;
    }
    // Codes are recognised with or without their leading zero, so G1X5 counts as a line like
    // G01X5; G00 jumps are timed the same way.
    const bool line = StartsWith(lower, "g01") || StartsWith(lower, "g1x") || StartsWith(lower, "g1y") ||
                      StartsWith(lower, "g00") || StartsWith(lower, "g0x") || StartsWith(lower, "g0y");
    const bool clockwise = StartsWith(lower, "g02") || StartsWith(lower, "g2x") || StartsWith(lower, "g2y");
    const bool anticlockwise =
        StartsWith(lower, "g03") || StartsWith(lower, "g3x") || StartsWith(lower, "g3y");
    if (!line && !clockwise && !anticlockwise) {
        return 0;
    }
    // Words start at the first x, y, i or j, so the digits of the code itself are never read as a
    // coordinate; a missing X or Y keeps the current one.
    const std::string_view words = lower.substr(
        lower.find_first_of("xyij") == std::string_view::npos ? lower.size() : lower.find_first_of("xyij"));
    const double x = Word(words, 'x').value_or(m_x);
    const double y = Word(words, 'y').value_or(m_y);
    double length = std::hypot(x - m_x, y - m_y);
    if (clockwise || anticlockwise) {
        const double cx = m_x + Word(words, 'i').value_or(0);
        const double cy = m_y + Word(words, 'j').value_or(0);
        const double radius = std::hypot(m_x - cx, m_y - cy);
        // Example: from (10, 0) with I-10 J0 the centre is (0, 0) and the radius 10; ending at (0,
        // 10), G03 sweeps pi/2 (15.7 mm) and G02 sweeps 3pi/2 (47.1 mm).
        const double from = std::atan2(m_y - cy, m_x - cx);
        const double to = std::atan2(y - cy, x - cx);
        double sweep = clockwise ? from - to : to - from;
        // A sweep of zero or less gains a full turn, so an arc ending where it starts is a whole
        // circle.
        while (sweep <= 1e-9) {
            sweep += 2 * std::numbers::pi;
        }
        length = radius * sweep;
    }
    m_x = x;
    m_y = y;
    return Travel(length, speed);
}

} // namespace sim
