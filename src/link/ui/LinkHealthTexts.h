#pragma once

// Texts of the link's health: the status bar's state and Reconnect, and the
// output window's line for each change. Translations: see app/core/AppTexts.h.

#include "app/core/TextCatalogue.h"
#include "link/LinkHealth.h"

enum LinkHealthText : int
{
    kLinkConnected = 39501,
    kLinkNotAnswering = 39502,
    kLinkReconnecting = 39503,
    kLinkOffline = 39504,
    kLinkReconnect = 39505,
    kLinkLastReply = 39506, // %1: local time of the last reply
    kLinkNoReplyYet = 39507,
    kLinkChangeLine = 39508,  // %1: time, %2: the state's text
    kLinkReconnected = 39509, // %1: time
    kLinkNotSent = 39510,
};

const CTextCatalogue& LinkHealthTexts();

// The state's name as the status bar shows it.
QString LinkStateText(ELinkState state);
