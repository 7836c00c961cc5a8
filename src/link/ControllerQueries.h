#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class CControllerLink;

// Queries the windows and their workers send for a value, and how the value
// is read out of the reply.

// The reply to a command, at most replySize - 1 characters; empty when none
// came (offline, closed, failed): the readers then take it as 0.
std::string AskController(CControllerLink& link, const std::string& command, std::size_t replySize);

// The counts per millimetre of a motor from the reply to "#n->" ("#2->2000X"):
// the leading integer after the first "->" (a denominator after "/" is not
// used). Nothing when the reply has no arrow: the motor has no axis
// definition.
std::optional<std::int32_t> AxisScaleInReply(std::string_view reply);

// "#n->" for the motor.
std::string AxisScaleQuery(int motor);

// The value of at most maxDigits characters right after the first marker in
// the reply ("VEK:" of "ver"); nothing when the marker is missing.
std::optional<std::int32_t> ReplyValueAfter(const char* reply, const char* marker, std::size_t maxDigits);

// The reply "<n>,<state>,<value>" to "PR": true while the controller is busy
// (state "B"); false, value untouched, when the reply lacks two commas. value
// (optional) gets the third field.
bool ReadProgramRunReply(const char* reply, std::int32_t* value);
