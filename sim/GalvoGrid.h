// The correction grid the controller derives from a galvanometer correction
// parameter set, in the "T:D2" layout of configuration files:
//
//   T:D2,<table>,<columns>,<rows>,<x0>,<y0>,<range>,0
//   [X]
//   <columns> lines of x corrections, one line per grid row
//   [Y]
//   <rows> lines of y corrections
//
// Each line's first value fills five characters (padded with blanks), the
// others follow after commas, as grid readers take them. The grid spans
// -32000..32000 output units in both directions; corrections are whole
// units within +-9999.
#ifndef SIM_GALVOGRID_H
#define SIM_GALVOGRID_H

#include "sim/GalvoCorrection.h"

#include <string>

namespace sim {

inline constexpr int kGalvoGridPoints = 9; // per row and per column

void AppendGalvoGrid(std::string& out, int table, const CGalvoCorrection::Values& values);

} // namespace sim

#endif
