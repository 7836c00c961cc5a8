#pragma once

// Colours named the way layers are created ("green", "red", ...), or written
// as "#RRGGBB".

#include "cad/CadTypes.h"

#include <optional>
#include <string_view>

namespace cad {

// The colour of a name (case-insensitive) or of "#RRGGBB"; nothing for an unknown name.
std::optional<CadColour> ColourFromName(std::string_view name);

} // namespace cad
