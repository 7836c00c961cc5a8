#pragma once

#include <optional>
#include <string>

// The leading decimal real number of a controller reply, or nothing when the
// reply does not start with one (after white space). The usual reading gives
// 0 for an empty or garbled reply; a value that is written back to the
// controller later must tell such a reply apart from a real 0.
std::optional<double> RealInReply(const std::string& reply);
