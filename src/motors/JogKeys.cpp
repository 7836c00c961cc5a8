/*
 * Turns an arrow-key event and its modifiers into the controller command it sends: a jog start or
 * stop with Shift, a relative step with Ctrl.
 */
#include "motors/JogKeys.h"

#include <cstdio>

namespace {

struct KeyAxis
{
    int motor;
    int direction; // +1 or -1
};

std::optional<KeyAxis> AxisOf(JogKey key)
{
    switch (key) {
    case JogKey::Left:
        return KeyAxis{1, -1};
    case JogKey::Right:
        return KeyAxis{1, +1};
    case JogKey::Up:
        return KeyAxis{2, +1};
    case JogKey::Down:
        return KeyAxis{2, -1};
    case JogKey::Other:
        break;
    }
    return std::nullopt;
}

std::string Format(const char* format, int motor, long long value = 0)
{
    char command[64];
    std::snprintf(command, sizeof command, format, motor, value);
    return command;
}

} // namespace

std::optional<std::string> JogKeyCommand(JogKey key, JogKeyEvent event, bool shift, bool ctrl,
                                         int32_t stepLength)
{
    const std::optional<KeyAxis> axis = AxisOf(key);
    // shift == ctrl covers both modifiers held as well as neither.
    if (!axis || shift == ctrl)
        return std::nullopt;
    if (event == JogKeyEvent::Released)
        return shift ? std::optional(Format("#%dj/", axis->motor)) : std::nullopt;
    if (shift)
        return Format(axis->direction > 0 ? "#%dj+" : "#%dj-", axis->motor);
    // Example: Ctrl+Down with step length 1000 gives "#2j:-1000"; the product is taken in long
    // long, so no int32_t length overflows it.
    return Format("#%dj:%lld", axis->motor, axis->direction * static_cast<long long>(stepLength));
}
