/*
 * Holds the main window's command table as constant data, together with the lookups over it. Each
 * CommandInfo row gives a command id, a name, the text id for its caption, its ribbon category and
 * group, how it opens, three flags and a standard style icon, as the column comment lists.
 * MainCommands and RibbonCategories hand out the tables as spans, and FindMainCommand searches by
 * id. CommandText, CategoryText and GroupText turn rows into display strings; the last two use the
 * translator's "Ribbon" context.
 */
#include "app/ui/MainCommands.h"

#include "app/core/AppTexts.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

// The context passed to QCoreApplication::translate. It must match the context of every
// QT_TRANSLATE_NOOP below, or lookups miss and the English source text is shown.
constexpr const char* kRibbonContext = "Ribbon";

// Ribbon groups (the English source; the Chinese is in the translation).
constexpr const char* kGroupConnection = QT_TRANSLATE_NOOP("Ribbon", "Connection");
// QT_TRANSLATE_NOOP yields the string itself. These pointers can therefore sit in the constexpr
// table while translation tools still collect the strings, which GroupText translates later.
constexpr const char* kGroupData = QT_TRANSLATE_NOOP("Ribbon", "Data");
constexpr const char* kGroupVariables = QT_TRANSLATE_NOOP("Ribbon", "Variables");
constexpr const char* kGroupControl = QT_TRANSLATE_NOOP("Ribbon", "Control");
// The Settings group holds the language switch and About on the Start tab.
constexpr const char* kGroupSettings = QT_TRANSLATE_NOOP("Ribbon", "Settings");
constexpr const char* kGroupLayout = QT_TRANSLATE_NOOP("Ribbon", "Layout");
constexpr const char* kGroupWindows = QT_TRANSLATE_NOOP("Ribbon", "Windows");
// Rows of the Style group have category None, so a row can name a group without a category.
constexpr const char* kGroupStyle = QT_TRANSLATE_NOOP("Ribbon", "Style");
constexpr const char* kGroupMotors = QT_TRANSLATE_NOOP("Ribbon", "Motors");
// Tests is used under two categories, Motor and Advanced. Its rows in each are told apart only by
// their category.
constexpr const char* kGroupTests = QT_TRANSLATE_NOOP("Ribbon", "Tests");
// Shares its source text with the Galvanometer category in CategoryText. Both translate in the
// same context and so get the same translation.
constexpr const char* kGroupGalvanometer = QT_TRANSLATE_NOOP("Ribbon", "Galvanometer");
constexpr const char* kGroupTools = QT_TRANSLATE_NOOP("Ribbon", "Tools");
// Like Galvanometer, this group and its category have the same source text.
constexpr const char* kGroupLaser = QT_TRANSLATE_NOOP("Ribbon", "Laser");
// The source text is "Height Adjuster", which the translation file must match exactly.
constexpr const char* kGroupHeight = QT_TRANSLATE_NOOP("Ribbon", "Height Adjuster");
constexpr const char* kGroupDigital = QT_TRANSLATE_NOOP("Ribbon", "Digital");
constexpr const char* kGroupAnalog = QT_TRANSLATE_NOOP("Ribbon", "Analog");
constexpr const char* kGroupPlc = QT_TRANSLATE_NOOP("Ribbon", "PLC");
// The Motion Program group holds only the motion download row.
constexpr const char* kGroupMotion = QT_TRANSLATE_NOOP("Ribbon", "Motion Program");
// The Analysis group holds only the path analysis row.
constexpr const char* kGroupAnalysis = QT_TRANSLATE_NOOP("Ribbon", "Analysis");
// Rows with no group use an empty string rather than a null pointer, so GroupText never receives
// null from this table.
constexpr const char* kNoGroup = "";

using C = RibbonCategory;
using K = CommandKind;
using S = QStyle;

// clang-format off
constexpr CommandInfo kCommands[] = {
    // id, name, text, category, group, kind, owned by main, shown normal, Chinese ribbon only, icon
    {Cmd::kTransfer, "ID_TRANSFER", Cmd::kTransfer, C::Start, kGroupConnection, K::Modal, true, false, false, S::SP_DriveNetIcon},
    {Cmd::kTerminal, "ID_TERMINAL", Cmd::kTerminal, C::Start, kGroupConnection, K::Pane, false, false, false, S::SP_ComputerIcon},
    {Cmd::kPlot, "ID_PLOT", Cmd::kPlot, C::Start, kGroupData, K::Pane, false, false, false, S::SP_FileDialogDetailedView},
    {Cmd::kDownloadUpload, "ID_DOWNLOAD_UPLOAD", Cmd::kDownloadUpload, C::Start, kGroupData, K::Modal, true, false, false, S::SP_ArrowUp},
    {Cmd::kDebugLog, "ID_DEBUG_LOG", Cmd::kDebugLog, C::Start, kGroupData, K::Modal, true, false, false, S::SP_FileDialogContentsView},
    {Cmd::kIVariables, "ID_CMDDEMAND_IVAR", Cmd::kIVariables, C::Start, kGroupVariables, K::OnceWindow, false, false, false, S::SP_FileDialogListView},
    {Cmd::kMVariables, "ID_CMDDEMAND_MVAR", Cmd::kMVariables, C::Start, kGroupVariables, K::OnceWindow, false, false, false, S::SP_FileDialogInfoView},
    {Cmd::kJog, "ID_JOG", Cmd::kJog, C::Start, kGroupControl, K::Pane, false, false, false, S::SP_MediaSeekForward},
    {Cmd::kFlashSave, "ID_FLASHSAVE", Cmd::kFlashSave, C::Start, kGroupControl, K::Action, false, false, false, S::SP_DialogSaveButton},
    {Cmd::kLanguage, "ID_LANGUAGE", Cmd::kLanguage, C::Start, kGroupSettings, K::Action, false, false, false, S::SP_MessageBoxQuestion},
    {Cmd::kLanguageChinese, "ID_LANGUAGECHINA", Cmd::kLanguageChinese, C::None, kNoGroup, K::Action, false, false, false, S::SP_CustomBase},
    {Cmd::kLanguageEnglish, "ID_LANGUAGEENGLISH", Cmd::kLanguageEnglish, C::None, kNoGroup, K::Action, false, false, false, S::SP_CustomBase},
    {Cmd::kAbout, "ID_APP_ABOUT", Cmd::kAbout, C::Start, kGroupSettings, K::Modal, true, false, false, S::SP_MessageBoxInformation},

    {Cmd::kBasicLayout, "ID_ONEKEY_RESUME", Cmd::kBasicLayout, C::View, kGroupLayout, K::Action, false, false, false, S::SP_TitleBarNormalButton},
    {Cmd::kAdvancedLayout, "ID_POWER_USER", Cmd::kAdvancedLayout, C::View, kGroupLayout, K::Action, false, false, false, S::SP_TitleBarMaxButton},
    {Cmd::kWindowList, "ID_WINDOW_MANAGER", Cmd::kWindowList, C::View, kGroupWindows, K::Action, false, false, false, S::SP_FileDialogNewFolder},
    {Cmd::kStatusBar, "ID_VIEW_STATUS_BAR", Cmd::kStatusBar, C::View, kGroupWindows, K::Action, false, false, false, S::SP_TitleBarShadeButton},
    {Cmd::kCustomizeRibbon, "ID_VIEW_CUSTOMIZE", Cmd::kCustomizeRibbon, C::View, kGroupWindows, K::Modal, true, false, false, S::SP_FileDialogDetailedView},
    {Cmd::kLookBlue, "ID_VIEW_APPLOOK_OFF_2007_BLUE", Cmd::kLookBlue, C::None, kGroupStyle, K::Action, false, false, false, S::SP_CustomBase},
    {Cmd::kLookBlack, "ID_VIEW_APPLOOK_OFF_2007_BLACK", Cmd::kLookBlack, C::None, kGroupStyle, K::Action, false, false, false, S::SP_CustomBase},
    {Cmd::kLookSilver, "ID_VIEW_APPLOOK_OFF_2007_SILVER", Cmd::kLookSilver, C::None, kGroupStyle, K::Action, false, false, false, S::SP_CustomBase},
    {Cmd::kLookAqua, "ID_VIEW_APPLOOK_OFF_2007_AQUA", Cmd::kLookAqua, C::None, kGroupStyle, K::Action, false, false, false, S::SP_CustomBase},
    {Cmd::kLookWindows7, "ID_VIEW_APPLOOK_WINDOWS_7", Cmd::kLookWindows7, C::None, kGroupStyle, K::Action, false, false, false, S::SP_CustomBase},

    {Cmd::kMotorStatus, "ID_MOTOR_BUTTON", Cmd::kMotorStatus, C::Motor, kGroupMotors, K::Pane, false, false, false, S::SP_MediaPlay},
    {Cmd::kMotorPosition, "ID_POSTION", Cmd::kMotorPosition, C::Motor, kGroupMotors, K::Pane, false, false, false, S::SP_ArrowRight},
    {Cmd::kMotorSettings, "ID_MOTOR_CONTROLVIEW", Cmd::kMotorSettings, C::Motor, kGroupMotors, K::NewWindow, false, true, false, S::SP_FileDialogDetailedView},
    {Cmd::kCoordinateSystems, "ID_MOTOR_COORDINATESYSTEM", Cmd::kCoordinateSystems, C::Motor, kGroupMotors, K::NewWindow, false, true, false, S::SP_FileDialogListView},
    {Cmd::kGantryDoubleDrive, "ID_GANTRYDOUBLEDRIVE", Cmd::kGantryDoubleDrive, C::Motor, kGroupTests, K::Pane, false, false, false, S::SP_ToolBarHorizontalExtensionButton},
    {Cmd::kMoveTest, "ID_MOVETEST", Cmd::kMoveTest, C::Motor, kGroupTests, K::OnceWindow, false, true, false, S::SP_MediaSeekForward},

    {Cmd::kGalvanometer, "ID_GALVONOMETER", Cmd::kGalvanometer, C::Galvanometer, kGroupGalvanometer, K::NewWindow, false, true, false, S::SP_DesktopIcon},
    {Cmd::kGalvoCalibration, "ID_GALVOCALIGRAPHICS", Cmd::kGalvoCalibration, C::Galvanometer, kGroupGalvanometer, K::NewWindow, false, true, false, S::SP_FileDialogContentsView},
    {Cmd::kGalvoCorrection, "ID_GALVO_CORRECT", Cmd::kGalvoCorrection, C::Galvanometer, kGroupGalvanometer, K::OnceWindow, false, false, true, S::SP_BrowserReload},
    {Cmd::kCalculator, "ID_COUNTOR", Cmd::kCalculator, C::Galvanometer, kGroupTools, K::NewWindow, false, true, false, S::SP_FileDialogInfoView},

    {Cmd::kLaser, "ID_LASER", Cmd::kLaser, C::Laser, kGroupLaser, K::OnceWindow, true, false, false, S::SP_DialogApplyButton},
    {Cmd::kFiberLaser, "ID_FIBERLASER", Cmd::kFiberLaser, C::Laser, kGroupLaser, K::OnceWindow, true, false, false, S::SP_DialogYesButton},
    {Cmd::kLightControl, "ID_LIGHTCONTROL", Cmd::kLightControl, C::Laser, kGroupLaser, K::OnceWindow, false, false, false, S::SP_DialogHelpButton},
    {Cmd::kCapacitanceFrequency, "ID_CAPACITANCE_FREQUENCY_BTN", Cmd::kCapacitanceFrequency, C::Laser, kGroupHeight, K::OnceWindow, true, false, false, S::SP_MediaVolume},
    {Cmd::kHeightUpload, "ID_Upload", Cmd::kHeightUpload, C::Laser, kGroupHeight, K::OnceWindow, true, false, true, S::SP_ArrowUp},
    {Cmd::kHeightDownload, "ID_Download", Cmd::kHeightDownload, C::Laser, kGroupHeight, K::Action, false, false, true, S::SP_ArrowDown},

    {Cmd::kIoInputStatus, "ID_IO_STATUS_VIEW", Cmd::kIoInputStatus, C::Io, kGroupDigital, K::OnceWindow, false, false, false, S::SP_DialogYesButton},
    {Cmd::kIoOutputControl, "ID_IO_CONTROL_VIEW", Cmd::kIoOutputControl, C::Io, kGroupDigital, K::OnceWindow, false, false, false, S::SP_DialogApplyButton},
    {Cmd::kAnalogInput, "ID_ANALOG_INPT_VIEW", Cmd::kAnalogInput, C::Io, kGroupAnalog, K::OnceWindow, false, false, false, S::SP_MediaVolume},
    {Cmd::kAnalogOutput, "ID_ANALOG_OUTPUT_VIEW", Cmd::kAnalogOutput, C::Io, kGroupAnalog, K::OnceWindow, false, false, false, S::SP_MediaVolumeMuted},

    {Cmd::kPlcOpen, "ID_PLC", Cmd::kPlcOpen, C::Advanced, kGroupPlc, K::Action, false, false, false, S::SP_DialogOpenButton},
    {Cmd::kFileSave, "ID_FILE_SAVE", Cmd::kFileSave, C::Advanced, kGroupPlc, K::Action, false, false, false, S::SP_DialogSaveButton},
    {Cmd::kCompilePlc, "ID_COMPILE_PLCFILE", Cmd::kCompilePlc, C::Advanced, kGroupPlc, K::Action, false, false, false, S::SP_BrowserReload},
    {Cmd::kDownloadPlc, "ID_DOWNLOAD_PLCFILE", Cmd::kDownloadPlc, C::Advanced, kGroupPlc, K::Action, false, false, false, S::SP_ArrowDown},
    {Cmd::kPlcPathSetting, "ID_BTN_SETPATH", Cmd::kPlcPathSetting, C::Advanced, kGroupPlc, K::Modal, true, false, false, S::SP_DirIcon},
    {Cmd::kMotionDownload, "ID_MOTION_DOWNLOAD", Cmd::kMotionDownload, C::Advanced, kGroupMotion, K::Action, false, false, false, S::SP_ArrowDown},
    {Cmd::kInterferenceTest, "ID_BTN_INTERFEREMOVETEST", Cmd::kInterferenceTest, C::Advanced, kGroupTests, K::OnceWindow, true, false, false, S::SP_MessageBoxWarning},
    {Cmd::kVekTest, "ID_BTN_VEKTEST", Cmd::kVekTest, C::Advanced, kGroupTests, K::OnceWindow, true, false, false, S::SP_MediaPlay},
    {Cmd::kCncAnalysis, "ID_MOTION_PATHS", Cmd::kCncAnalysis, C::Advanced, kGroupAnalysis, K::OnceWindow, true, false, false, S::SP_FileDialogContentsView},

    {Cmd::kShowProgramList, "ID_VIEW_PROGRAM_LIST", 31118, C::None, kNoGroup, K::Pane, false, false, false, S::SP_CustomBase},
    {Cmd::kShowOutput, "ID_VIEW_OUTPUTWND", 31110, C::None, kNoGroup, K::Pane, false, false, false, S::SP_CustomBase},
    {Cmd::kExtendedIoTest, "ID_EXTENDED_IO_TEST", 0, C::None, kNoGroup, K::OnceWindow, true, true, false, S::SP_CustomBase},
    {Cmd::kExit, "ID_APP_EXIT", Cmd::kExit, C::None, kNoGroup, K::Action, false, false, false, S::SP_DialogCloseButton},
};
// clang-format on

constexpr RibbonCategory kCategories[] = {C::Start, C::View, C::Motor,   C::Galvanometer,
                                          C::Laser, C::Io,   C::Advanced};

} // namespace

// The span views static storage and stays valid for the whole program. Rows come in table order,
// grouped by category as written.
std::span<const CommandInfo> MainCommands()
{
    return kCommands;
}

// A linear scan that returns the first row with the id, or null for an unknown id. If an id
// appeared twice, the later row could never be found.
const CommandInfo* FindMainCommand(int id)
{
    const auto found = std::find_if(std::begin(kCommands), std::end(kCommands),
                                    [id](const CommandInfo& c) { return c.id == id; });
    return found == std::end(kCommands) ? nullptr : &*found;
}

QString CommandText(const CommandInfo& command)
{
    // A textId of 0 means the row has no text entry, and its name is shown instead, as for the
    // extended I/O test. Some rows carry a fixed text id that differs from their command id. The
    // names are ASCII identifiers, so Latin-1 conversion keeps them intact.
    return command.textId != 0 ? AppTexts().Text(command.textId) : QString::fromLatin1(command.name);
}

QString CategoryText(RibbonCategory category)
{
    // Category names are translated here directly rather than stored as table strings.
    switch (category) {
    case C::Start:
        return QCoreApplication::translate(kRibbonContext, "Start");
    case C::View:
        return QCoreApplication::translate(kRibbonContext, "View");
    case C::Motor:
        return QCoreApplication::translate(kRibbonContext, "Motor");
    case C::Galvanometer:
        return QCoreApplication::translate(kRibbonContext, "Galvanometer");
    case C::Laser:
        return QCoreApplication::translate(kRibbonContext, "Laser");
    case C::Io:
        return QCoreApplication::translate(kRibbonContext, "I/O");
    case C::Advanced:
        return QCoreApplication::translate(kRibbonContext, "Advanced operations");
    case C::None:
        break;
    }
    // Category None, or any value outside the listed enumerators, gives an empty string.
    return QString();
}

QString GroupText(const char* group)
{
    // group should be one of the source strings above for a translation to be found; any other
    // text comes back untranslated.
    return QCoreApplication::translate(kRibbonContext, group);
}

std::span<const RibbonCategory> RibbonCategories()
{
    // Lists the seven categories in table order and leaves out None.
    return kCategories;
}
