/*
 * Keeps the communication dialog's texts in a compile-time table of numeric keys and source
 * strings. Each string is marked for translation under the context "CommTexts", with its own key
 * as disambiguation. CommTexts() returns the one catalogue built over that table.
 */
#include "link/ui/CommTexts.h"

#include <QtGlobal>

namespace {

// Some entries hold placeholders the caller fills in: %1 is the host and %2 the port.
constexpr TextEntry kEntries[] = {
    {31028, QT_TRANSLATE_NOOP3("CommTexts", "Communication is not held!", "31028")},
    {31029,
     QT_TRANSLATE_NOOP3("CommTexts", "Communication parameter error, switched to offline mode!", "31029")},
    {31030, QT_TRANSLATE_NOOP3("CommTexts", "No existence or occupied use!", "31030")},
    {31031, QT_TRANSLATE_NOOP3("CommTexts", "Normal communication!", "31031")},
    {31032, QT_TRANSLATE_NOOP3("CommTexts", "Communication exception!", "31032")},
    {57362, QT_TRANSLATE_NOOP3("CommTexts", "Test Result", "57362")},
    {61800, QT_TRANSLATE_NOOP3("CommTexts", "Host %1 does not answer ping.", "61800")},
    {61801, QT_TRANSLATE_NOOP3("CommTexts", "Host %1 answers ping, nothing listens on port %2.", "61801")},
    {61802, QT_TRANSLATE_NOOP3("CommTexts", "Nothing listens on %1.", "61802")},
};

constexpr CTextCatalogue kCatalogue("CommTexts", kEntries);

} // namespace

const CTextCatalogue& CommTexts()
{
    return kCatalogue;
}
