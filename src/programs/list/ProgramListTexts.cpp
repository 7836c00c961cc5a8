/*
 * Holds the texts of the program list, the PLC build and the downloads. Each entry pairs a numeric
 * id with English text marked for translation under the "ProgramListTexts" context, with the id
 * string as its comment. Positive ids are string ids; the ListCmd menu commands use the same
 * numbers as their entries. Negative ids are the negated dialog or control number of dialogs 494
 * and 497, or build messages that have no id of their own. ProgramCaption takes its text from the
 * application's catalogue instead.
 */
#include "programs/list/ProgramListTexts.h"

#include "app/core/AppTexts.h"

#include <QtGlobal>

namespace {

// Id of the application title in AppTexts; it is looked up there and has no entry in this table.
constexpr int kApplicationTitle = 128;

// QT_TRANSLATE_NOOP3 only marks each text for the translation tools, with the id string as its
// comment, and translates nothing itself, so the table can stay constexpr. The ids here must match
// the constants callers pass, for example ListText, ListCmd and the opener's 31125 and 31126.
// Texts with %1 expect a value from the caller. Texts that begin or end with "\r\n" carry their
// own line breaks into the output they join. Entry 31017 is written in the pipe filter form that
// QtFileFilter converts.
constexpr TextEntry kEntries[] = {
    // The list
    {31203, QT_TRANSLATE_NOOP3("ProgramListTexts", "File list", "31203")},
    {31204, QT_TRANSLATE_NOOP3("ProgramListTexts", "Motor program", "31204")},
    {31206, QT_TRANSLATE_NOOP3("ProgramListTexts", "PLC program", "31206")},
    {57351, QT_TRANSLATE_NOOP3("ProgramListTexts", "Failed to get board configuration!", "57351")},
    {31125, QT_TRANSLATE_NOOP3("ProgramListTexts", "Please select the correct path c file path!", "31125")},
    {31126, QT_TRANSLATE_NOOP3("ProgramListTexts", "Please select the correct path of the h file!", "31126")},
    {31207, QT_TRANSLATE_NOOP3("ProgramListTexts", "The program has existed, whether to edit!", "31207")},
    {57352, QT_TRANSLATE_NOOP3("ProgramListTexts", "The incoming path is empty, please check!", "57352")},
    {57353, QT_TRANSLATE_NOOP3("ProgramListTexts", "Covering PLC program successfully!", "57353")},
    {57354, QT_TRANSLATE_NOOP3("ProgramListTexts", "Override PLC program failed!", "57354")},
    {57355, QT_TRANSLATE_NOOP3("ProgramListTexts", "Reset PLC program successfully!", "57355")},
    {57356, QT_TRANSLATE_NOOP3("ProgramListTexts", "Reset PLC program failed!", "57356")},
    {33407, QT_TRANSLATE_NOOP3("ProgramListTexts", "Refresh List", "33407")},
    {33413, QT_TRANSLATE_NOOP3("ProgramListTexts", "New program...", "33413")},
    {33418, QT_TRANSLATE_NOOP3("ProgramListTexts", "Download Sports Program...", "33418")},
    {33406, QT_TRANSLATE_NOOP3("ProgramListTexts", "Delete all sports programs", "33406")},
    {33405, QT_TRANSLATE_NOOP3("ProgramListTexts", "Delete this program", "33405")},
    {33417, QT_TRANSLATE_NOOP3("ProgramListTexts", "Generate default CPLC", "33417")},
    {31017, QT_TRANSLATE_NOOP3(
                "ProgramListTexts",
                "VEK Conguration file(*.cfg)|*.cfg|PLC program library(*.so)|*.so|VEK Upgrade(*.*)|*.*|"
                "all file(*.*)|*.*|",
                "31017")},
    {31018, QT_TRANSLATE_NOOP3("ProgramListTexts", "DownLoad failed!", "31018")},
    // Dialog 494
    {-494, QT_TRANSLATE_NOOP3("ProgramListTexts", "New program", "-494")},
    {-1509, QT_TRANSLATE_NOOP3("ProgramListTexts", "Program number:", "-1509")},
    {-1548, QT_TRANSLATE_NOOP3("ProgramListTexts", "Program text", "-1548")},
    {-1549, QT_TRANSLATE_NOOP3("ProgramListTexts", "Vector graphic", "-1549")},
    {-1, QT_TRANSLATE_NOOP3("ProgramListTexts", "Determine", "-1")},
    // The PLC build
    {57360,
     QT_TRANSLATE_NOOP3("ProgramListTexts", "=============Build started: Compiling!=============", "57360")},
    {33427, QT_TRANSLATE_NOOP3("ProgramListTexts", "PLC file missing, please check!", "33427")},
    {33428, QT_TRANSLATE_NOOP3("ProgramListTexts", "g++.exe File missing!", "33428")},
    {33423, QT_TRANSLATE_NOOP3("ProgramListTexts", "Exception, nonexistent compiler!", "33423")},
    {33425, QT_TRANSLATE_NOOP3("ProgramListTexts",
                               "============Generate:Compiled successfully!============\r\n", "33425")},
    {33426, QT_TRANSLATE_NOOP3("ProgramListTexts",
                               "=============Generate:Compilation failed!=============\r\n", "33426")},
    {-2001, QT_TRANSLATE_NOOP3("ProgramListTexts", "CreatePipe is failed!", "-2001")},
    {-2002, QT_TRANSLATE_NOOP3("ProgramListTexts", "CreateProcess is failed!", "-2002")},
    {-2003, QT_TRANSLATE_NOOP3("ProgramListTexts",
                               "\r\nThe compiler did not finish within %1 s and was stopped.\r\n", "-2003")},
    {-2004, QT_TRANSLATE_NOOP3("ProgramListTexts", "\r\nThe build was cancelled.\r\n", "-2004")},
    {-2005, QT_TRANSLATE_NOOP3("ProgramListTexts",
                               "\r\n[compiler output cut after %1 KiB; the rest was not kept]\r\n", "-2005")},
    {-2006, QT_TRANSLATE_NOOP3("ProgramListTexts", "Compiling the PLC program...", "-2006")},
    {-2007, QT_TRANSLATE_NOOP3("ProgramListTexts", "Cancel", "-2007")},
    // Dialog 497
    {-497, QT_TRANSLATE_NOOP3("ProgramListTexts", "Compiler path selection", "-497")},
    {-1578, QT_TRANSLATE_NOOP3("ProgramListTexts", "Compiler path:", "-1578")},
    {-1582, QT_TRANSLATE_NOOP3("ProgramListTexts", "Code file path:", "-1582")},
    {-1579, QT_TRANSLATE_NOOP3("ProgramListTexts", "Path choice", "-1579")},
    {-1580, QT_TRANSLATE_NOOP3("ProgramListTexts", "Preservation", "-1580")},
    {-1581, QT_TRANSLATE_NOOP3("ProgramListTexts", "Sign out", "-1581")},
    {57368, QT_TRANSLATE_NOOP3("ProgramListTexts", "Parameter loading error, please check!", "57368")},
    {31059, QT_TRANSLATE_NOOP3("ProgramListTexts", "Save success!", "31059")},
    {31019, QT_TRANSLATE_NOOP3("ProgramListTexts", "Save failed!", "31019")},
    // The downloads
    {31127, QT_TRANSLATE_NOOP3("ProgramListTexts", "Download failure!\r\n", "31127")},
    {31128, QT_TRANSLATE_NOOP3("ProgramListTexts", "Download success!\r\n", "31128")},
    {31129, QT_TRANSLATE_NOOP3("ProgramListTexts", "There is no open movement code", "31129")},
    {31130, QT_TRANSLATE_NOOP3("ProgramListTexts", "motion program code is empty", "31130")},
    {31131, QT_TRANSLATE_NOOP3("ProgramListTexts", "List box update failed!", "31131")},
    // Destructive actions ask first; a build never uses other sources than shown.
    {61810, QT_TRANSLATE_NOOP3("ProgramListTexts", "Saved %1 before compiling.\r\n", "61810")},
    {61811, QT_TRANSLATE_NOOP3("ProgramListTexts",
                               "Compile stopped: %1 could not be saved, so the build would not be what the "
                               "editor shows.\r\n",
                               "61811")},
    {61812, QT_TRANSLATE_NOOP3("ProgramListTexts",
                               "Delete all %1 motion programs from the controller? This cannot be undone.",
                               "61812")},
    {61813, QT_TRANSLATE_NOOP3("ProgramListTexts",
                               "These files differ from the default CPLC and will be overwritten:\n%1\n"
                               "Generate the default CPLC?",
                               "61813")},
};

// The catalogue is built at compile time from the table and carries the same context name the
// texts were marked with.
constexpr CTextCatalogue kCatalogue("ProgramListTexts", kEntries);

} // namespace

// Returns the one static catalogue by reference, so every caller reads the same table.
const CTextCatalogue& ProgramListTexts()
{
    return kCatalogue;
}

// Message boxes of these windows take their caption from the application catalogue's title entry
// rather than from this table.
QString ProgramCaption()
{
    return AppTexts().Text(kApplicationTitle);
}
