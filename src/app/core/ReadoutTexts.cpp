/*
 * Holds the three readout texts in one constant catalogue, which ReadoutTexts returns by
 * reference.
 */
#include "app/core/ReadoutTexts.h"

#include <QtGlobal>

namespace {

// Each entry pairs a ReadoutText id with its English text, marked in the "ReadoutTexts" context
// with the id as its disambiguation.
constexpr TextEntry kEntries[] = {
    {61600,
     QT_TRANSLATE_NOOP3("ReadoutTexts",
                        "No reply from the controller since %1: this is the last value it gave.", "61600")},
    {61601,
     QT_TRANSLATE_NOOP3("ReadoutTexts", "No reply from the controller yet: no value was read.", "61601")},
    {61602,
     QT_TRANSLATE_NOOP3("ReadoutTexts", "Offline: this value does not come from a controller.", "61602")},
};

constexpr CTextCatalogue kCatalogue("ReadoutTexts", kEntries);

} // namespace

const CTextCatalogue& ReadoutTexts()
{
    return kCatalogue;
}
