#include "link/ui/CommTexts.h"

#include <QtGlobal>

namespace {

constexpr TextEntry kEntries[] = {
    {31028, QT_TRANSLATE_NOOP3("CommTexts", "Communication is not held!", "31028")},
    {31029,
     QT_TRANSLATE_NOOP3("CommTexts", "Communication parameter error, switched to offline mode!", "31029")},
    {31030, QT_TRANSLATE_NOOP3("CommTexts", "No existence or occupied use!", "31030")},
    {31031, QT_TRANSLATE_NOOP3("CommTexts", "Normal communication!", "31031")},
    {31032, QT_TRANSLATE_NOOP3("CommTexts", "Communication exception!", "31032")},
    {57362, QT_TRANSLATE_NOOP3("CommTexts", "Test Result", "57362")},
};

constexpr CTextCatalogue kCatalogue("CommTexts", kEntries);

} // namespace

const CTextCatalogue& CommTexts()
{
    return kCatalogue;
}
