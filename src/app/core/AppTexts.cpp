/*
 * Holds the id-to-text table of the application shell and hands it out as one compile-time
 * catalogue. Each entry pairs a string-table or command id with an English source text marked for
 * lupdate under the context AppTexts. AppTexts() returns the same constant object to every caller,
 * so the table needs no set-up and can be used before any window exists.
 */
#include "app/core/AppTexts.h"

#include <QtGlobal>

namespace {

// The third argument is the disambiguation comment lupdate records with each text. Using the id
// there gives texts that read alike their own translations in the .ts file, such as Terminal under
// 31114 and 32790 or Plot under 31122 and 32804. Entries are grouped by where they appear, not
// sorted by id. Changing a source text or its id leaves the old translation unmatched, and lupdate
// then marks it obsolete. Texts keep their menu mnemonics such as (&B), and 61842 carries a %1
// placeholder for its caller to fill.
constexpr TextEntry kEntries[] = {
    {128, QT_TRANSLATE_NOOP3("AppTexts", "VerUda", "128")},
    // Start-up
    {31136, QT_TRANSLATE_NOOP3("AppTexts", "Failure to create a process snapshot!", "31136")},
    {31137, QT_TRANSLATE_NOOP3("AppTexts", "There is no first process!", "31137")},
    {31138, QT_TRANSLATE_NOOP3("AppTexts", "Has the VeRuda process already been in place?", "31138")},
    {31140, QT_TRANSLATE_NOOP3("AppTexts", "Read the communication parameter Settings failure!", "31140")},
    {31141, QT_TRANSLATE_NOOP3("AppTexts", "No grammar files are found!", "31141")},
    // Main window
    {31108, QT_TRANSLATE_NOOP3(
                "AppTexts", "Open the VEK failure and automatically switch to the offline mode!", "31108")},
    {31132, QT_TRANSLATE_NOOP3("AppTexts", "Save failure!", "31132")},
    {31210, QT_TRANSLATE_NOOP3("AppTexts",
                               "Tip: you have to restart the application after the language to switch the "
                               "language.",
                               "31210")},
    // Pane captions
    {31110, QT_TRANSLATE_NOOP3("AppTexts", "Output window", "31110")},
    {31112, QT_TRANSLATE_NOOP3("AppTexts", "Motor Position", "31112")},
    {31114, QT_TRANSLATE_NOOP3("AppTexts", "Terminal", "31114")},
    {31116, QT_TRANSLATE_NOOP3("AppTexts", "Motor Status", "31116")},
    {31118, QT_TRANSLATE_NOOP3("AppTexts", "Program List", "31118")},
    {31120, QT_TRANSLATE_NOOP3("AppTexts", "Motor control", "31120")},
    {31122, QT_TRANSLATE_NOOP3("AppTexts", "Plot", "31122")},
    {31223, QT_TRANSLATE_NOOP3("AppTexts", "Gantry Double Drive", "31223")},
    // Ribbon commands, keyed by command id
    {32794, QT_TRANSLATE_NOOP3("AppTexts", "Communication", "32794")},
    {32790, QT_TRANSLATE_NOOP3("AppTexts", "Terminal", "32790")},
    {32804, QT_TRANSLATE_NOOP3("AppTexts", "Plot", "32804")},
    {32850, QT_TRANSLATE_NOOP3("AppTexts", "Upload/Download", "32850")},
    {33460, QT_TRANSLATE_NOOP3("AppTexts", "Debug Log", "33460")},
    {33401, QT_TRANSLATE_NOOP3("AppTexts", "I Variable Query/Settings", "33401")},
    {33402, QT_TRANSLATE_NOOP3("AppTexts", "M  Variable Query/Settings", "33402")},
    {32801, QT_TRANSLATE_NOOP3("AppTexts", "JOG", "32801")},
    {33408, QT_TRANSLATE_NOOP3("AppTexts", "Save To FLASH", "33408")},
    {33422, QT_TRANSLATE_NOOP3("AppTexts", "Language", "33422")},
    {33436, QT_TRANSLATE_NOOP3("AppTexts", "Chinese", "33436")},
    {33437, QT_TRANSLATE_NOOP3("AppTexts", "English", "33437")},
    {57664, QT_TRANSLATE_NOOP3("AppTexts", "About", "57664")},
    {32841, QT_TRANSLATE_NOOP3("AppTexts", "Basic User Interface", "32841")},
    {32847, QT_TRANSLATE_NOOP3("AppTexts", "Advance User Interface", "32847")},
    {32792, QT_TRANSLATE_NOOP3("AppTexts", "Motor Status", "32792")},
    {32805, QT_TRANSLATE_NOOP3("AppTexts", "Motor Settings", "32805")},
    {32799, QT_TRANSLATE_NOOP3("AppTexts", "Motor Position", "32799")},
    {33409, QT_TRANSLATE_NOOP3("AppTexts", "Motor Coordinate Setting", "33409")},
    {33441, QT_TRANSLATE_NOOP3("AppTexts", "Gantry Double Drive", "33441")},
    {33404, QT_TRANSLATE_NOOP3("AppTexts", "Move Test", "33404")},
    {32814, QT_TRANSLATE_NOOP3("AppTexts", "Galvanometer", "32814")},
    {32836, QT_TRANSLATE_NOOP3("AppTexts", "Calculators", "32836")},
    {33438, QT_TRANSLATE_NOOP3("AppTexts", "Galvanometer Calibration Analysis", "33438")},
    {32796, QT_TRANSLATE_NOOP3("AppTexts", "Common Laser Control", "32796")},
    {32798, QT_TRANSLATE_NOOP3("AppTexts", "MOPA Fiber Laser Control", "32798")},
    {32802, QT_TRANSLATE_NOOP3("AppTexts", "I/O Input Status", "32802")},
    {33400, QT_TRANSLATE_NOOP3("AppTexts", "I/O Output Control", "33400")},
    {33439, QT_TRANSLATE_NOOP3("AppTexts", "Analog Voltage Input", "33439")},
    {33440, QT_TRANSLATE_NOOP3("AppTexts", "Analog Voltage Output", "33440")},
    {33452, QT_TRANSLATE_NOOP3("AppTexts", "Light Control", "33452")},
    {33455, QT_TRANSLATE_NOOP3("AppTexts", "Capacitance frequency", "33455")},
    {32810, QT_TRANSLATE_NOOP3("AppTexts", "Open", "32810")},
    {57603, QT_TRANSLATE_NOOP3("AppTexts", "Save", "57603")},
    {32797, QT_TRANSLATE_NOOP3("AppTexts", "Compile", "32797")},
    {32809, QT_TRANSLATE_NOOP3("AppTexts", "PLC Download", "32809")},
    {33416, QT_TRANSLATE_NOOP3("AppTexts", "Path setting", "33416")},
    {32832, QT_TRANSLATE_NOOP3("AppTexts", "Motion Program Download", "32832")},
    {32851, QT_TRANSLATE_NOOP3("AppTexts", "Interference Test", "32851")},
    {33415, QT_TRANSLATE_NOOP3("AppTexts", "Vek Test", "33415")},
    {33454, QT_TRANSLATE_NOOP3("AppTexts", "CNCanalyse", "33454")},
    {57665, QT_TRANSLATE_NOOP3("AppTexts", "Exit", "57665")},
    {33453, QT_TRANSLATE_NOOP3("AppTexts", "Galvanometer Correction", "33453")},
    {33456, QT_TRANSLATE_NOOP3("AppTexts", "Upload", "33456")},
    {33457, QT_TRANSLATE_NOOP3("AppTexts", "Download", "33457")},
    {131, QT_TRANSLATE_NOOP3("AppTexts", "Windows", "131")},
    {220, QT_TRANSLATE_NOOP3("AppTexts", "Customize Ribbon", "220")},
    {221, QT_TRANSLATE_NOOP3("AppTexts", "Status Bar", "221")},
    // Application looks (the Style menu)
    {215, QT_TRANSLATE_NOOP3("AppTexts", "Office 2007 (BilueStyle)(&B)", "215")},
    {216, QT_TRANSLATE_NOOP3("AppTexts", "Office 2007 (BackStyle)(&L)", "216")},
    {217, QT_TRANSLATE_NOOP3("AppTexts", "Office 2007 (SilverStyle)(&S)", "217")},
    {218, QT_TRANSLATE_NOOP3("AppTexts", "Office 2007 (AquqStyle)(&A)", "218")},
    {219, QT_TRANSLATE_NOOP3("AppTexts", "Windows 7(&D)", "219")},
    {61840, QT_TRANSLATE_NOOP3("AppTexts", "Saved to FLASH.", "61840")},
    {61841, QT_TRANSLATE_NOOP3("AppTexts", "Save to FLASH failed.", "61841")},
    {61842,
     QT_TRANSLATE_NOOP3("AppTexts",
                        "The language could not be saved in %1: the choice holds until the application ends.",
                        "61842")},
};

// Built at compile time from the table above; its name is the same context string every entry was
// marked under.
constexpr CTextCatalogue kCatalogue("AppTexts", kEntries);

} // namespace

// The catalogue is constant-initialized, so this returns a usable reference even when called from
// other static initializers, with no copy and no first-use set-up.
const CTextCatalogue& AppTexts()
{
    return kCatalogue;
}
