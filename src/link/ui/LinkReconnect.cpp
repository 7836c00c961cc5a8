#include "link/ui/LinkReconnect.h"

#include "app/core/ConnectionObserver.h"
#include "link/ControllerLink.h"

std::optional<bool> ReconnectLink(CControllerLink& link, IConnectionObserver& observer,
                                  const LinkParameters& parameters)
{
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
