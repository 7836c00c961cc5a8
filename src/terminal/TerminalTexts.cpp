/*
 * Holds the terminal texts in one catalogue, each under its numeric id, with the id repeated as
 * the translation comment so translators can match entries by number. These are the ids that
 * CmdDialog and CmdDialogLogic pass to Text: the welcome lines, the menu commands and the not-sent
 * note.
 */
#include "terminal/TerminalTexts.h"

#include <QtGlobal>

namespace {

constexpr TextEntry kEntries[] = {
    {31025, QT_TRANSLATE_NOOP3("TerminalTexts",
                               "Welcome to use Halvoran Intelligent motion controller connection Success!",
                               "31025")},
    {31026, QT_TRANSLATE_NOOP3("TerminalTexts",
                               "Welcome to use Halvoran Intelligent motion controller connection Failure!",
                               "31026")},
    {224, QT_TRANSLATE_NOOP3("TerminalTexts", "Copy all data", "224")},
    {222, QT_TRANSLATE_NOOP3("TerminalTexts", "Copy current row data", "222")},
    {33410, QT_TRANSLATE_NOOP3("TerminalTexts", "Clear screen", "33410")},
    {39520, QT_TRANSLATE_NOOP3(
                "TerminalTexts",
                "Not sent: the controller is not answering. It will not be sent on reconnection.", "39520")},
};

// constexpr, so the catalogue is constant-initialized and ready before any caller asks for it.
constexpr CTextCatalogue kCatalogue("TerminalTexts", kEntries);

} // namespace

const CTextCatalogue& TerminalTexts()
{
    return kCatalogue;
}
