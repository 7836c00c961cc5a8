#include "motors/MotorTexts.h"

#include <QtGlobal>

namespace {

constexpr TextEntry kEntries[] = {
    {31070, QT_TRANSLATE_NOOP3("MotorTexts", "Zero return", "31070")},
    {31071, QT_TRANSLATE_NOOP3("MotorTexts", "stop", "31071")},
    {31088,
     QT_TRANSLATE_NOOP3("MotorTexts", "The current motor does not have a breakdown definition!", "31088")},
    {31089, QT_TRANSLATE_NOOP3("MotorTexts", "Stop zero", "31089")},
    {31090, QT_TRANSLATE_NOOP3("MotorTexts", "Back to zero timeout!", "31090")},
    {33450, QT_TRANSLATE_NOOP3("MotorTexts", "GatGat", "33450")},
    {33451, QT_TRANSLATE_NOOP3("MotorTexts", "EndGat", "33451")},
    {-3101, QT_TRANSLATE_NOOP3("MotorTexts", "Error", "-3101")},
    {-3102,
     QT_TRANSLATE_NOOP3("MotorTexts",
                        "Homing did not start: its worker thread could not be started (%1). The motor's "
                        "speed was set back.",
                        "-3102")},
};

constexpr CTextCatalogue kCatalogue("MotorTexts", kEntries);

} // namespace

const CTextCatalogue& MotorTexts()
{
    return kCatalogue;
}
