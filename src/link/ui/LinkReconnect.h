#pragma once

#include <cstdint>
#include <functional>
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
// with its offline flag as it was, and the observer is not told. When the
// endpoint was already found not to answer, nothing goes through the library:
// the link counts as closed and offline, as after a failed open, and keeps
// the parameters it had.
std::optional<bool> ReconnectLink(CControllerLink& link, IConnectionObserver& observer,
                                  const LinkParameters& parameters, bool endpointAnswered = true);

// The parameters the link was last configured with.
LinkParameters CurrentParameters(const CControllerLink& link);

// How long a reconnect waits for the endpoint before it counts as not there:
// the library's own connect waits far longer, on the calling thread.
inline constexpr int kReconnectProbeTimeoutMs = 1000;

// Whether the endpoint of parameters accepts a connection, for a worker to
// run: a socket connect within timeoutMs for TCP/IP and PCIE. Empty for
// RS232, whose device opens at once or fails.
std::function<bool()> EndpointProbe(const LinkParameters& parameters,
                                    int timeoutMs = kReconnectProbeTimeoutMs);
