#pragma once

#include <QString>
#include <QStyle>
#include <span>

// The commands of the main window: ribbon buttons, the main menu and the few
// commands without a button. Each names how it is served; the main window
// enables a command once something serves it, so commands whose windows come
// with later work stay visible and disabled until those windows register.
namespace Cmd {
// Start
inline constexpr int kTransfer = 32794;
inline constexpr int kTerminal = 32790;
inline constexpr int kPlot = 32804;
inline constexpr int kDownloadUpload = 32850;
inline constexpr int kDebugLog = 33460;
inline constexpr int kIVariables = 33401;
inline constexpr int kMVariables = 33402;
inline constexpr int kJog = 32801;
inline constexpr int kFlashSave = 33408;
inline constexpr int kLanguage = 33422;
inline constexpr int kLanguageChinese = 33436;
inline constexpr int kLanguageEnglish = 33437;
inline constexpr int kAbout = 57664;
// View
inline constexpr int kBasicLayout = 32841;
inline constexpr int kAdvancedLayout = 32847;
inline constexpr int kWindowList = 131;
inline constexpr int kCustomizeRibbon = 220;
inline constexpr int kStatusBar = 221;
inline constexpr int kLookBlue = 215;
inline constexpr int kLookBlack = 216;
inline constexpr int kLookSilver = 217;
inline constexpr int kLookAqua = 218;
inline constexpr int kLookWindows7 = 219;
// Motor
inline constexpr int kMotorStatus = 32792;
inline constexpr int kMotorSettings = 32805;
inline constexpr int kMotorPosition = 32799;
inline constexpr int kCoordinateSystems = 33409;
inline constexpr int kGantryDoubleDrive = 33441;
inline constexpr int kMoveTest = 33404;
// Galvanometer
inline constexpr int kGalvanometer = 32814;
inline constexpr int kCalculator = 32836;
inline constexpr int kGalvoCalibration = 33438;
inline constexpr int kGalvoCorrection = 33453;
// Laser
inline constexpr int kLaser = 32796;
inline constexpr int kFiberLaser = 32798;
inline constexpr int kLightControl = 33452;
inline constexpr int kCapacitanceFrequency = 33455;
inline constexpr int kHeightUpload = 33456;
inline constexpr int kHeightDownload = 33457;
// I/O
inline constexpr int kIoInputStatus = 32802;
inline constexpr int kIoOutputControl = 33400;
inline constexpr int kAnalogInput = 33439;
inline constexpr int kAnalogOutput = 33440;
// Advanced operations
inline constexpr int kPlcOpen = 32810;
inline constexpr int kFileSave = 57603;
inline constexpr int kCompilePlc = 32797;
inline constexpr int kDownloadPlc = 32809;
inline constexpr int kPlcPathSetting = 33416;
inline constexpr int kMotionDownload = 32832;
inline constexpr int kInterferenceTest = 32851;
inline constexpr int kVekTest = 33415;
inline constexpr int kCncAnalysis = 33454;
// Without a ribbon button
inline constexpr int kShowProgramList = 32793;
inline constexpr int kShowOutput = 32818;
inline constexpr int kExtendedIoTest = 32848;
inline constexpr int kExit = 57665;
} // namespace Cmd

enum class RibbonCategory
{
    Start,
    View,
    Motor,
    Galvanometer,
    Laser,
    Io,
    Advanced,
    None, // no ribbon button (main menu, or served without one)
};

// How a command is served.
enum class CommandKind
{
    Action,     // something the main window or another part does
    Pane,       // shows a docking pane
    OnceWindow, // a tool window made at first use, later shown again with its state
    NewWindow,  // a tool window made anew at each use
    Modal,      // a modal dialog
};

struct CommandInfo
{
    int id;
    const char* name;
    int textId; // in AppTexts; 0 when the command has no text of its own
    RibbonCategory category;
    const char* group; // the ribbon group, translated in the context "Ribbon"
    CommandKind kind;
    bool ownedByMain;       // a tool window that stays above the main window
    bool showNormal;        // a tool window shown restored rather than as it was
    bool chineseRibbonOnly; // offered by the Chinese ribbon only
    QStyle::StandardPixmap icon;
};

std::span<const CommandInfo> MainCommands();
// The command with this id, or nullptr.
const CommandInfo* FindMainCommand(int id);

// The command's text in the installed language.
QString CommandText(const CommandInfo& command);
QString CategoryText(RibbonCategory category);
QString GroupText(const char* group);
// Ribbon categories in the order of their tabs.
std::span<const RibbonCategory> RibbonCategories();
