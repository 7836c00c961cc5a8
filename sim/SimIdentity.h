// What the virtual controller says it is: firmware date (the "VEK:" number of
// "ver"), controller kind text and motor count ("#N").
#ifndef SIM_SIMIDENTITY_H
#define SIM_SIMIDENTITY_H

#include <string>
#include <string_view>

namespace sim {

struct SimIdentity
{
    static constexpr int kDefaultFirmware = 20240315;
    static constexpr int kDefaultMotors = 8;
    // Controllers whose kind holds this text carry twelve motors.
    static constexpr std::string_view kTwelveMotorKind = "KTQ";

    int firmware = kDefaultFirmware;
    std::string kind = "VEK-SIM";
    int motors = kDefaultMotors;
    // Firmware before the height adjuster's "^PRT_" queries refuses them.
    bool heightQueries = true;

    // Eight digits forming a plausible date (1990..2099, month 1..12, day 1..31).
    static bool IsValidFirmware(int date);
    // 1 to 32 characters out of letters, digits, '-', '_' and '.'.
    static bool IsValidKind(std::string_view kind);
    static int DefaultMotorsFor(std::string_view kind);
};

} // namespace sim

#endif
