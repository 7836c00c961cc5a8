// A motor's compensation table as the servo applies it: value k is where the
// motor really stands when its uncorrected position is k times the spacing,
// so the reported position moves by the table's difference, linear between
// points and held at the ends' differences beyond the table.
#ifndef SIM_AXISCOMPENSATION_H
#define SIM_AXISCOMPENSATION_H

#include <optional>
#include <string_view>
#include <vector>

namespace sim {

class CAxisCompensation
{
public:
    // A table block as CTableStore keeps it; nothing when it is no table.
    static std::optional<CAxisCompensation> FromTable(std::string_view block, int& motor);

    // Without a table the position passes unchanged.
    double Apply(double position) const;
    bool Empty() const { return m_values.empty(); }

private:
    double Difference(std::size_t index) const;

    std::vector<double> m_values;
    double m_spacing = 0;
};

} // namespace sim

#endif
