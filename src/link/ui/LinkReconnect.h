#pragma once

#include <cstdint>
#include <optional>
#include <string>

class CControllerLink;
class IConnectionObserver;

struct LinkParameters
{
    std::int32_t linkNumber = 1;
    std::int32_t commType = 0;
    std::int32_t port = 0;
    std::string paramText;
};

// Closes the link, configures it with parameters, clears the offline flag and
// opens it; a failed open switches it offline. The observer is told the
// outcome (the monitors restart or stop). Nothing is sent to the controller
// beyond what opening the link sends. Returns whether the link opened, or
// nullopt when the library refused the parameters: the link then stays closed
// with its offline flag as it was, and the observer is not told.
std::optional<bool> ReconnectLink(CControllerLink& link, IConnectionObserver& observer,
                                  const LinkParameters& parameters);

// The parameters the link was last configured with.
LinkParameters CurrentParameters(const CControllerLink& link);
