#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The jog window's keyboard: Shift + arrow jogs while the key is held, Ctrl +
// arrow steps by the step length. Motor 1 answers Left and Right, motor 2 Up
// and Down, whichever motor the window has selected.
enum class JogKey
{
    Left,
    Right,
    Up,
    Down,
    Other,
};

enum class JogKeyEvent
{
    Pressed, // also on auto-repeat
    Released,
};

// The command a key event sends, with the modifiers held at that moment;
// nothing for other keys, for both or neither modifier, and for releases
// without Shift (a release after Shift was let go leaves the motor jogging).
std::optional<std::string> JogKeyCommand(JogKey key, JogKeyEvent event, bool shift, bool ctrl,
                                         int32_t stepLength);
