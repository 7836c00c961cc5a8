#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class CControllerLink;

// The number of motors of the controller, learned once at start-up: the
// motor, jog, gantry, test and variable windows let the user choose motors
// 1 to this count.

// The count a "#N" reply names: the field before the first ',' when it is
// made only of the digits 1 to 9 (a 0 anywhere means the reply is not a
// count) and is at most kMaxMotorCount; nothing otherwise, also when there
// is no ','.
inline constexpr int kMaxMotorCount = 32;
std::optional<int> MotorCountFromNReply(std::string_view reply);

// The count of a controller that does not name one: 12 when its "ver" reply
// shows the 12-motor kind ("KTQ"), else 8.
int MotorCountFromVersion(std::string_view versionReply);

// The "#N" reply decides when it names a count; otherwise askVersion is
// called for the "ver" reply.
int MotorCountFrom(std::string_view nReply, const std::function<std::string()>& askVersion);

// Asks the controller ("#N", then "ver" when needed); failed exchanges read
// as empty replies, so an offline link gives 8.
int LearnMotorCount(CControllerLink& link);
