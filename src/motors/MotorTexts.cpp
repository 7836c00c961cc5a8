/*
 * Holds the motor windows' texts as a compile-time table of ids and English source texts, wrapped
 * in a catalogue that MotorTexts() returns. Each text is marked with QT_TRANSLATE_NOOP3 under the
 * context "MotorTexts", with its id written out as the comment, so the translation tools collect
 * every text while the table stays constexpr. The entries and the catalogue have static storage,
 * so the returned reference stays valid for the whole run.
 */
#include "motors/MotorTexts.h"

#include <QtGlobal>

namespace {

// Ids are in no numeric order and include negative ones from -3101 to -3106. 31069 and 31167 share
// the same English text, and only their comments keep their translations apart. Texts with %1 to
// %3 are filled by callers with QString::arg, so a translation must keep every placeholder; 57349
// gets the motor, the target and the "#<n>V" reply in that order. The six labels from 31155 to
// 31160 start with 0, 1, 2, 3, 4 and 6, so for the last one its offset from the first id (5)
// differs from the number in its text.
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
    {31155, QT_TRANSLATE_NOOP3("MotorTexts", "0-Pid closed-loop control", "31155")},
    {31156, QT_TRANSLATE_NOOP3("MotorTexts", "1-Pulse direction mode + positive", "31156")},
    {31157, QT_TRANSLATE_NOOP3("MotorTexts", "2-Pulse direction mode + negative direction", "31157")},
    {31158, QT_TRANSLATE_NOOP3("MotorTexts", "3-Double-dual pulse mode + positive", "31158")},
    {31159, QT_TRANSLATE_NOOP3("MotorTexts", "4-Double-dual pulse mode + negative direction", "31159")},
    {31160, QT_TRANSLATE_NOOP3("MotorTexts", "6-COE-CSP Mode", "31160")},
    {31161, QT_TRANSLATE_NOOP3("MotorTexts", "Closed loop control Settings failed!", "31161")},
    {31162, QT_TRANSLATE_NOOP3("MotorTexts", "Pulse direction control Settings fail!", "31162")},
    {31163, QT_TRANSLATE_NOOP3("MotorTexts", "Pulse output mode set failed!", "31163")},
    {31164, QT_TRANSLATE_NOOP3("MotorTexts", "The coe-csp mode set failed!", "31164")},
    {31165, QT_TRANSLATE_NOOP3("MotorTexts", "Shaft control mode set failed!", "31165")},
    {31166, QT_TRANSLATE_NOOP3("MotorTexts", "Shaft control mode set success!", "31166")},
    {31167, QT_TRANSLATE_NOOP3("MotorTexts", "Speed Settings fail!", "31167")},
    {31168, QT_TRANSLATE_NOOP3("MotorTexts", "Speed set success!", "31168")},
    {31169, QT_TRANSLATE_NOOP3("MotorTexts", "The acceleration set failed!", "31169")},
    {31170, QT_TRANSLATE_NOOP3("MotorTexts", "Acceleration set success!", "31170")},
    {31171, QT_TRANSLATE_NOOP3("MotorTexts", "Return home speed set failure!", "31171")},
    {31172, QT_TRANSLATE_NOOP3("MotorTexts", "Return home speed set success!", "31172")},
    {31173, QT_TRANSLATE_NOOP3("MotorTexts", "Failure of segmentation ratio set!", "31173")},
    {31174, QT_TRANSLATE_NOOP3("MotorTexts", "The scale of the segmentation is successful!", "31174")},
    {31175, QT_TRANSLATE_NOOP3("MotorTexts", "Cancel the failure!", "31175")},
    {31176, QT_TRANSLATE_NOOP3("MotorTexts", "Take the anti-setting success!", "31176")},
    {31177, QT_TRANSLATE_NOOP3("MotorTexts", "Turn on the motor operation failure!", "31177")},
    {31178, QT_TRANSLATE_NOOP3("MotorTexts", "Turn on the motor operation!", "31178")},
    {-3106, QT_TRANSLATE_NOOP3("MotorTexts", "Motor setting window", "-3106")},
    {31019, QT_TRANSLATE_NOOP3("MotorTexts", "Download failure!", "31019")},
    {31059, QT_TRANSLATE_NOOP3("MotorTexts", "Save success!", "31059")},
    {-3105, QT_TRANSLATE_NOOP3("MotorTexts", "Denominator can't be 0!", "-3105")},
    {31179,
     QT_TRANSLATE_NOOP3(
         "MotorTexts",
         "The x axis of the motor, the y axis of the motor, the z axis of the motor is the same!", "31179")},
    {31180,
     QT_TRANSLATE_NOOP3("MotorTexts", "Error setting of motor y motor z of motor x machine!", "31180")},
    {31181, QT_TRANSLATE_NOOP3("MotorTexts", "The motor x opens the failure!", "31181")},
    {57348, QT_TRANSLATE_NOOP3("MotorTexts", "Motor y opens the failure!", "57348")},
    {31182, QT_TRANSLATE_NOOP3("MotorTexts", "Motor z opens the failure!", "31182")},
    {31183, QT_TRANSLATE_NOOP3("MotorTexts", "X axis set failed!", "31183")},
    {31184, QT_TRANSLATE_NOOP3("MotorTexts", "The y axis set failed!", "31184")},
    {31185, QT_TRANSLATE_NOOP3("MotorTexts", "The z axis set failed!", "31185")},
    {31186, QT_TRANSLATE_NOOP3("MotorTexts", "Frame selection failure!", "31186")},
    {31187, QT_TRANSLATE_NOOP3("MotorTexts", "X axis segmentation ratio set failed!", "31187")},
    {31188, QT_TRANSLATE_NOOP3("MotorTexts", "Y-axis segmentation ratio is failed!", "31188")},
    {31189, QT_TRANSLATE_NOOP3("MotorTexts", " Z axis segmentation ratio failed!", "31189")},
    {31069, QT_TRANSLATE_NOOP3("MotorTexts", "Speed Settings fail!", "31069")},
};

// The catalogue's name is the same context string that every entry above is marked with. A text
// added to the table needs that context and its own id as the comment.
constexpr CTextCatalogue kCatalogue("MotorTexts", kEntries);

} // namespace

// Returns the single static catalogue. The motor windows look texts up in it by the MotorText ids.
const CTextCatalogue& MotorTexts()
{
    return kCatalogue;
}
