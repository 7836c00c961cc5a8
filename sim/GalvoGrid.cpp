/*
 * Turns one galvanometer correction parameter set into a 9 by 9 grid of whole-unit corrections.
 * AppendGalvoGrid writes the header, then an X block and a Y block of nine rows each, taking every
 * point from Correction and formatting each row with AppendRow.
 */
#include "sim/GalvoGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sim {
namespace {

constexpr int kOrigin = -32000;
constexpr int kRange = 64000;
// 64000 / 8 = 8000 units between points, so columns sit at -32000, -24000, ..., 32000.
constexpr int kStep = kRange / (kGalvoGridPoints - 1);
constexpr double kHalfRange = kRange / 2.0;
constexpr double kMaxCorrection = 9999;

// Indices into CGalvoCorrection::Values in its key order, from KNX at 3 to TPY at 14.
enum Key
{
    KNX = 3,
    KPX,
    KNY,
    KPY,
    DNX,
    DPX,
    DNY,
    DPY,
    TNX,
    TPX,
    TNY,
    TPY,
};

// The correction along one axis at a point: scale of the side the point is
// on, a distortion growing with the square of the other coordinate, and a
// gradient along the other coordinate. along and across run from -1 to 1.
double Correction(double along, double across, double scaleNeg, double scalePos, double distortNeg,
                  double distortPos, double gradientNeg, double gradientPos)
{
    const bool negative = along < 0;
    const double scale = negative ? scaleNeg : scalePos;
    const double distortion = negative ? distortNeg : distortPos;
    const double gradient = negative ? gradientNeg : gradientPos;
    // Example: scale 1.01 at along 1, across 0 gives 32000 * 0.01 = 320 units, and a distortion of
    // 5 at along 1, across 1 adds 32000 * 0.05 = 1600.
    const double units =
        kHalfRange * ((scale - 1) * along + distortion * 0.01 * along * across * across + gradient * across);
    return std::clamp(std::round(units), -kMaxCorrection, kMaxCorrection);
}

void AppendRow(std::string& out, const double (&values)[kGalvoGridPoints])
{
    char text[32];
    for (int k = 0; k < kGalvoGridPoints; ++k) {
        // Only the first value is padded, so 320 becomes "  320"; -9999 fills the five characters
        // exactly.
        std::snprintf(text, sizeof text, k == 0 ? "%5d" : ",%d", static_cast<int>(values[k]));
        out += text;
    }
    out += '\n';
}

} // namespace

void AppendGalvoGrid(std::string& out, int table, const CGalvoCorrection::Values& v)
{
    char header[96];
    std::snprintf(header, sizeof header, "T:D2,%d,%d,%d,%d,%d,%d,0\n", table, kGalvoGridPoints,
                  kGalvoGridPoints, kOrigin, kOrigin, kRange);
    out += header;
    for (const bool xBlock : {true, false}) {
        out += xBlock ? "[X]\n" : "[Y]\n";
        for (int j = 0; j < kGalvoGridPoints; ++j) {
            double row[kGalvoGridPoints];
            // Row 0 is y = 1 and row 8 is y = -1, while columns run from x = -1 to 1.
            const double y = (-kOrigin - j * kStep) / kHalfRange;
            for (int k = 0; k < kGalvoGridPoints; ++k) {
                const double x = (kOrigin + k * kStep) / kHalfRange;
                // In the Y block y is the corrected coordinate and x the one across it.
                row[k] = xBlock ? Correction(x, y, v[KNX], v[KPX], v[DNX], v[DPX], v[TNX], v[TPX])
                                : Correction(y, x, v[KNY], v[KPY], v[DNY], v[DPY], v[TNY], v[TPY]);
            }
            AppendRow(out, row);
        }
    }
}

} // namespace sim
