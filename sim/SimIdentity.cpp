/*
 * Checks the identity values the virtual controller reports, and picks a motor count from its kind
 * text.
 */
#include "sim/SimIdentity.h"

namespace sim {

bool SimIdentity::IsValidFirmware(int date)
{
    // Splits YYYYMMDD by division: 20240315 gives year 2024, month 3, day 15. Day 31 passes for
    // every month, so 20240231 is accepted.
    int year = date / 10000;
    int month = date / 100 % 100;
    int day = date % 100;
    return year >= 1990 && year <= 2099 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

bool SimIdentity::IsValidKind(std::string_view kind)
{
    if (kind.empty() || kind.size() > 32) {
        return false;
    }
    for (char c : kind) {
        bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

int SimIdentity::DefaultMotorsFor(std::string_view kind)
{
    // The text may sit anywhere in the kind, so "VEK-KTQ2" gets 12 motors.
    return kind.find(kTwelveMotorKind) != std::string_view::npos ? 12 : kDefaultMotors;
}

} // namespace sim
