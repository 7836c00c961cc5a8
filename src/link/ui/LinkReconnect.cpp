#include "link/ui/LinkReconnect.h"

#include "app/core/ConnectionObserver.h"
#include "link/ControllerLink.h"
#include "link/LocalSocketPath.h"
#include "link/ui/SocketProbe.h"

std::optional<bool> ReconnectLink(CControllerLink& link, IConnectionObserver& observer,
                                  const LinkParameters& parameters, bool endpointAnswered)
{
    if (!endpointAnswered) {
        // Ends as a failed open would, without closing through the library:
        // a monitor's call may be connecting to the silent endpoint and would
        // hold this thread for the rest of its connect limit.
        link.SetOffline();
        link.MarkClosed();
        observer.OnReconnected(false);
        return false;
    }
    link.Close();
    if (!link.Configure(parameters.linkNumber, parameters.commType, parameters.port, parameters.paramText))
        return std::nullopt;
    link.ClearOffline();
    const bool opened = link.Open();
    if (!opened)
        link.SetOffline();
    observer.OnReconnected(opened);
    return opened;
}

LinkParameters CurrentParameters(const CControllerLink& link)
{
    return {link.LinkNumber(), link.CommType(), link.Port(), link.ParamText()};
}

std::function<bool()> EndpointProbe(const LinkParameters& parameters, int timeoutMs)
{
    switch (parameters.commType) {
    case CControllerLink::kCommTcp:
        return [address = parameters.paramText, port = parameters.port, timeoutMs] {
            return ProbeTcpPort(address, port, timeoutMs);
        };
    case CControllerLink::kCommPcie:
        return [path = LocalSocketPath(parameters.paramText), timeoutMs] {
            return ProbeLocalSocket(path, timeoutMs);
        };
    default:
        return {};
    }
}
