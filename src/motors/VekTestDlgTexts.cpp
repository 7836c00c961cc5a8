/*
 * Builds a constant table of the test run's texts, each under its string id, and hands it out as
 * one catalogue; QT_TRANSLATE_NOOP3 only marks each text for translation extraction, with the id
 * as the disambiguation, and leaves it untranslated at run time.
 */
#include "motors/VekTestDlgTexts.h"

#include <QtGlobal>

namespace {

// The ids must match the VekTestText constants in the header, since callers look texts up by those
// numbers.
constexpr TextEntry kEntries[] = {
    {31191, QT_TRANSLATE_NOOP3("VekTestTexts", "Test complete!", "31191")},
    {31213, QT_TRANSLATE_NOOP3("VekTestTexts", "Stop", "31213")},
    {31214, QT_TRANSLATE_NOOP3("VekTestTexts", "Test", "31214")},
    {31215, QT_TRANSLATE_NOOP3("VekTestTexts", "Start Test Thread failed!", "31215")},
    {31216, QT_TRANSLATE_NOOP3("VekTestTexts", "Open Program Buffer failed!", "31216")},
    {31217, QT_TRANSLATE_NOOP3("VekTestTexts", "User Stop!", "31217")},
    {31218, QT_TRANSLATE_NOOP3("VekTestTexts", "Close Program buffer failed!", "31218")},
    {31219, QT_TRANSLATE_NOOP3("VekTestTexts", "Open Test File failed!", "31219")},
    {31220, QT_TRANSLATE_NOOP3("VekTestTexts", "Get CNC List Failed!", "31220")},
    {31221, QT_TRANSLATE_NOOP3("VekTestTexts", "All File(*.*)|*.*|", "31221")},
    {31222, QT_TRANSLATE_NOOP3("VekTestTexts", "Test Failed!", "31222")},
    {57347, QT_TRANSLATE_NOOP3("VekTestTexts", "Failed to start the test timer!", "57347")},
    {-3201, QT_TRANSLATE_NOOP3("VekTestTexts", "VEK TEST", "-3201")},
};

// Uses the same context name that every QT_TRANSLATE_NOOP3 entry above carries.
constexpr CTextCatalogue kCatalogue("VekTestTexts", kEntries);

} // namespace

// The catalogue is constexpr, so it is constant-initialized and valid even when called during
// other static initialization.
const CTextCatalogue& VekTestTexts()
{
    return kCatalogue;
}
