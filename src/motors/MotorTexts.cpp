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
    {31223, QT_TRANSLATE_NOOP3("MotorTexts", "Gantry Double Drive", "31223")},
    {33442, QT_TRANSLATE_NOOP3("MotorTexts", "The gantry initially returns to zero", "33442")},
    {33444, QT_TRANSLATE_NOOP3("MotorTexts", "The configuration is not supported!", "33444")},
    {33445, QT_TRANSLATE_NOOP3("MotorTexts",
                               "The motor numbers for the PrinAxis and the FollowAxis cannot be the same!",
                               "33445")},
    {33446, QT_TRANSLATE_NOOP3("MotorTexts", "Configuration OK!", "33446")},
    {33447, QT_TRANSLATE_NOOP3("MotorTexts", "Configuration failed!", "33447")},
    {33448, QT_TRANSLATE_NOOP3("MotorTexts", "Empty Configuration OK!", "33448")},
    {33449, QT_TRANSLATE_NOOP3("MotorTexts", "Empty Configuration failed!", "33449")},
    {-3103, QT_TRANSLATE_NOOP3("MotorTexts", "Prompt", "-3103")},
    {-3104, QT_TRANSLATE_NOOP3("MotorTexts", "Warning", "-3104")},
    {31079, QT_TRANSLATE_NOOP3("MotorTexts", "Stop testing!", "31079")},
    {31190, QT_TRANSLATE_NOOP3("MotorTexts", "Start testing", "31190")},
    {31191, QT_TRANSLATE_NOOP3("MotorTexts", "Test complete!", "31191")},
    {31192, QT_TRANSLATE_NOOP3("MotorTexts", "Exit test!", "31192")},
    {31193, QT_TRANSLATE_NOOP3("MotorTexts", "The startup thread fails!", "31193")},
    {57349, QT_TRANSLATE_NOOP3("MotorTexts",
                               "Motor %1 did not reach its position in time: target=[%2]\n[%3]\n", "57349")},
    {57350, QT_TRANSLATE_NOOP3("MotorTexts", "Start Test...\n", "57350")},
};

constexpr CTextCatalogue kCatalogue("MotorTexts", kEntries);

} // namespace

const CTextCatalogue& MotorTexts()
{
    return kCatalogue;
}
