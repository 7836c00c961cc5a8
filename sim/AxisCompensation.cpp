/*
 * Builds a motor's compensation table from a stored block and uses it to correct positions. The
 * block's first line is a header that supplies the spacing and the motor number, and every later
 * line holds one integer table value. Apply interpolates linearly between the differences of
 * neighbouring points.
 */
#include "sim/AxisCompensation.h"

#include "sim/LineCursor.h"
#include "sim/NumberText.h"
#include "sim/TableStore.h"

#include <cmath>

namespace sim {

std::optional<CAxisCompensation> CAxisCompensation::FromTable(std::string_view block, int& motor)
{
    CLineCursor lines(block);
    CompensationHeader header;
    if (lines.AtEnd() || !CTableStore::ParseCompensationHeader(lines.Next(), header)) {
        return std::nullopt;
    }
    CAxisCompensation table;
    table.m_spacing = static_cast<double>(header.spacing);
    while (!lines.AtEnd()) {
        std::int64_t value = 0;
        // Any line that is not an integer rejects the whole block, and the motor output is then
        // left unchanged.
        if (!ParseInteger(lines.Next(), value)) {
            return std::nullopt;
        }
        table.m_values.push_back(static_cast<double>(value));
    }
    motor = header.motor;
    return table;
}

double CAxisCompensation::Difference(std::size_t index) const
{
    // Difference of point k from its uncorrected position: with spacing 10 and value 31 at k = 3,
    // it is 31 - 30 = 1.
    return m_values[index] - static_cast<double>(index) * m_spacing;
}

double CAxisCompensation::Apply(double position) const
{
    if (m_values.empty()) {
        return position;
    }
    if (m_spacing == 0 || m_values.size() == 1) {
        return position + Difference(0);
    }
    const double index = position / m_spacing;
    // The negated test also sends a NaN index to the first point's difference, along with zero and
    // negative positions.
    if (!(index > 0)) {
        return position + Difference(0);
    }
    const std::size_t last = m_values.size() - 1;
    if (index >= static_cast<double>(last)) {
        return position + Difference(last);
    }
    // Spacing 10, position 25: the index is 2.5, so below is 2 and fraction 0.5, and the result is
    // 25 + d2 + 0.5 * (d3 - d2).
    const auto below = static_cast<std::size_t>(index);
    const double fraction = index - static_cast<double>(below);
    return position + Difference(below) + fraction * (Difference(below + 1) - Difference(below));
}

} // namespace sim
