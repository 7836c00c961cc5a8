#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The counts per millimetre of a motor from the reply to "#n->": the leading
// integer of the text after the first ">" (a denominator after "/" is not
// used). Nothing when the reply has no ">": the motor has no axis definition.
std::optional<int32_t> AxisScaleFromReply(const std::string& reply);
