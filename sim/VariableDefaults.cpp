#include "sim/VariableDefaults.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sim {
namespace {

// DocumentedVariables lists only coordinate systems 1..4, while the templates are filled for all
// kMaxCoordSystems.
constexpr int kDocumentedCoordSystems = 4;

struct FactoryRow
{
    const char* name; // a name, or a template: x motor, n coordinate system
    int type;         // 1 global, 2 per motor, 3 per coordinate system
    double value;
};

constexpr FactoryRow kFactoryRows[] = {
#include "sim/ParamDefaults.inc"
};

// The variable number of a template filled with a motor or coordinate
// system number, as the controller spells it ("I70x0" for motor 12 is I70120,
// read by the controller as I7120); 0 when the template does not fit.
std::uint32_t FilledNumber(std::string_view name, char placeholder, std::uint32_t number)
{
    std::string digits;
    // The leading letter is dropped and each placeholder is replaced by the decimal number, so
    // Ix24 with motor 3 gives 324. The global case passes '\0', which matches no character, so the
    // digits are copied unchanged.
    for (char c : name.substr(1)) {
        if (c == placeholder) {
            digits += std::to_string(number);
        } else {
            digits += c;
        }
    }
    std::uint32_t value = static_cast<std::uint32_t>(std::strtoul(digits.c_str(), nullptr, 10));
    // strtoul stops at the first non-digit. Results above 10000 keep their last four digits plus
    // 7000, so 70120 becomes 120 + 7000 = 7120.
    return value > 10000 ? value % 10000 + 7000 : value;
}

std::unordered_map<std::uint32_t, double> MakeFactoryValues()
{
    std::unordered_map<std::uint32_t, double> values;
    for (const FactoryRow& row : kFactoryRows) {
        std::string_view name = row.name;
        // Zero rows are skipped since a missing entry already reads 0. A later row for the same
        // number overwrites an earlier one.
        if (name.empty() || name[0] != 'I' || row.value == 0) {
            continue;
        }
        if (row.type == 2) {
            for (std::uint32_t motor = 1; motor <= static_cast<std::uint32_t>(kMaxMotors); ++motor) {
                values[FilledNumber(name, 'x', motor)] = row.value;
            }
        } else if (row.type == 3) {
            for (std::uint32_t cs = 1; cs <= static_cast<std::uint32_t>(kMaxCoordSystems); ++cs) {
                values[FilledNumber(name, 'n', cs)] = row.value;
            }
        } else {
            values[FilledNumber(name, '\0', 0)] = row.value;
        }
    }
    return values;
}

} // namespace

double DefaultValue(VarName name)
{
    if (name.letter != 'I') {
        return 0;
    }
    // Built once, on the first call; initialisation of a function-local static is thread-safe.
    static const std::unordered_map<std::uint32_t, double> factoryValues = MakeFactoryValues();
    const auto found = factoryValues.find(name.number);
    return found != factoryValues.end() ? found->second : 0;
}

std::vector<VarName> DocumentedVariables(int motorCount)
{
    // A count below 1 lists motor 1, and one above kMaxMotors lists 32 motors. The result holds
    // 140 + 101 * motorCount names.
    motorCount = std::clamp(motorCount, 1, kMaxMotors);
    std::vector<VarName> names;
    for (std::uint32_t n = 0; n < 100; ++n) {
        names.push_back({'I', n});
    }
    for (std::uint32_t motor = 1; motor <= static_cast<std::uint32_t>(motorCount); ++motor) {
        for (std::uint32_t item = 0; item < 100; ++item) {
            names.push_back({'I', motor * 100 + item});
        }
    }
    for (std::uint32_t cs = 1; cs <= kDocumentedCoordSystems; ++cs) {
        for (std::uint32_t item = 80; item < 90; ++item) {
            // Coordinate system 2 with item 84 gives 5000 + 200 + 84 = 5284.
            names.push_back({'I', 5000 + cs * 100 + item});
        }
    }
    for (std::uint32_t motor = 1; motor <= static_cast<std::uint32_t>(motorCount); ++motor) {
        // Motor 12 gives 7000 + 120 = 7120.
        names.push_back({'I', 7000 + motor * 10});
    }
    // Every name has the letter I, so ordering by number alone is name order. The four ranges
    // never overlap.
    std::sort(names.begin(), names.end(), [](VarName a, VarName b) { return a.number < b.number; });
    return names;
}

} // namespace sim
