/*
 * Keeps the link-health texts in a compile-time table keyed by the LinkHealthText values. Each
 * text is marked for translation under the context "LinkHealthTexts". LinkStateText maps each link
 * state to its status-bar text.
 */
#include "link/ui/LinkHealthTexts.h"

#include <QtGlobal>

namespace {

// Each entry's disambiguation string repeats its key's value, as "39501" does for kLinkConnected.
constexpr TextEntry kEntries[] = {
    {kLinkConnected, QT_TRANSLATE_NOOP3("LinkHealthTexts", "Controller connected", "39501")},
    {kLinkNotAnswering, QT_TRANSLATE_NOOP3("LinkHealthTexts", "Controller not answering", "39502")},
    {kLinkReconnecting, QT_TRANSLATE_NOOP3("LinkHealthTexts", "Reconnecting to the controller...", "39503")},
    {kLinkOffline, QT_TRANSLATE_NOOP3("LinkHealthTexts", "Offline", "39504")},
    {kLinkReconnect, QT_TRANSLATE_NOOP3("LinkHealthTexts", "Reconnect", "39505")},
    {kLinkLastReply, QT_TRANSLATE_NOOP3("LinkHealthTexts", "Last reply from the controller: %1", "39506")},
    {kLinkNoReplyYet, QT_TRANSLATE_NOOP3("LinkHealthTexts", "No reply from the controller yet", "39507")},
    {kLinkChangeLine, QT_TRANSLATE_NOOP3("LinkHealthTexts", "%1  Link: %2", "39508")},
    {kLinkReconnected,
     QT_TRANSLATE_NOOP3("LinkHealthTexts",
                        "%1  Reconnected to the controller; nothing was resent and no motion resumed",
                        "39509")},
};

constexpr CTextCatalogue kCatalogue("LinkHealthTexts", kEntries);

} // namespace

const CTextCatalogue& LinkHealthTexts()
{
    return kCatalogue;
}

QString LinkStateText(ELinkState state)
{
    switch (state) {
    case ELinkState::Connected:
        return kCatalogue.Text(kLinkConnected);
    case ELinkState::NotAnswering:
        return kCatalogue.Text(kLinkNotAnswering);
    case ELinkState::Reconnecting:
        return kCatalogue.Text(kLinkReconnecting);
    case ELinkState::Offline:
        return kCatalogue.Text(kLinkOffline);
    }
    // Reached only for a value outside the four named states, such as an integer cast to
    // ELinkState; it is then shown as offline.
    return kCatalogue.Text(kLinkOffline);
}
