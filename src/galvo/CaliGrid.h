#pragma once

#include "galvo/CaliTable.h"

// The two grids of every table read, their extremes, and the shift that puts
// the table grid's smallest x and y at 0 (the nominal grid moves with it).
// Point p = j * columns + k lies in row j and column k:
//   nominal  x = X0 + k * step        y = -Y0 - j * step
//   table    x = nominal x - value x  y = nominal y - value y
// The extremes are the table grid's, truncated toward zero.
void BuildCaliGrids(CaliTable& table);
void BuildCaliGrids(CaliTables& tables);

// A double truncated toward zero and held within the 32-bit range.
std::int32_t TruncateToInt32(double value);
