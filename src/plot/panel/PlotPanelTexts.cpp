/*
 * Holds the panel's status and failure texts as a constant table of numeric ids and source
 * strings, wrapped in the catalogue that PlotPanelTexts returns. Each id equals one PlotPanelText
 * constant in the header, except kAppTitle, which this table does not hold. The three ids from
 * 31198 are failure texts; those from 67301 are the results the status line shows.
 */
#include "plot/panel/PlotPanelTexts.h"

#include <QtGlobal>

namespace {

// QT_TRANSLATE_NOOP3 only marks each string for extraction under the context "PlotPanelTexts",
// with the id's digits as its disambiguation comment; nothing is translated here. Ids ascend and
// none repeats. The %1 and %2 markers are positional placeholders, so adding or removing one
// changes what every user of that text must supply. A text that states a count in words (sixteen
// parameters, ten PID values, motors 1 to 8) must change along with that count.
constexpr TextEntry kEntries[] = {
    {31198,
     QT_TRANSLATE_NOOP3("PlotPanelTexts", "The query is used to set the parameter value to fail!", "31198")},
    {31199, QT_TRANSLATE_NOOP3("PlotPanelTexts", "The application commonly sets the parameter value failure!",
                               "31199")},
    {31200, QT_TRANSLATE_NOOP3("PlotPanelTexts", "Save the usual set parameter value failure!", "31200")},
    {67301, QT_TRANSLATE_NOOP3("PlotPanelTexts", "The sixteen parameters of axis %1 were read.", "67301")},
    {67302,
     QT_TRANSLATE_NOOP3("PlotPanelTexts",
                        "Reading stopped at %1: that field and the ones after it keep their earlier values.",
                        "67302")},
    {67303, QT_TRANSLATE_NOOP3("PlotPanelTexts", "The sixteen parameters of axis %1 were written.", "67303")},
    {67304, QT_TRANSLATE_NOOP3(
                "PlotPanelTexts",
                "Writing stopped at %1: the variables before it are written, the rest are not.", "67304")},
    {67305, QT_TRANSLATE_NOOP3("PlotPanelTexts", "The parameters of axis %1 were written and saved to flash.",
                               "67305")},
    {67306,
     QT_TRANSLATE_NOOP3("PlotPanelTexts",
                        "The parameters of axis %1 were written, but \"save\" failed: they are lost at "
                        "the controller's next restart.",
                        "67306")},
    {67307, QT_TRANSLATE_NOOP3("PlotPanelTexts", "The link is offline: nothing was sent to the controller.",
                               "67307")},
    {67308, QT_TRANSLATE_NOOP3("PlotPanelTexts", "%1 \"%2\" is not a number: nothing was done.", "67308")},
    {67309, QT_TRANSLATE_NOOP3("PlotPanelTexts", "The ten PID values were copied.", "67309")},
    {67310, QT_TRANSLATE_NOOP3("PlotPanelTexts", "The ten copied PID values were pasted (not yet written).",
                               "67310")},
    {67311, QT_TRANSLATE_NOOP3(
                "PlotPanelTexts",
                "The program number \"%1\" is not a whole number from 0 to 32767: no test run.", "67311")},
    {67312, QT_TRANSLATE_NOOP3("PlotPanelTexts", "Test run of program %1: running.", "67312")},
    {67313, QT_TRANSLATE_NOOP3("PlotPanelTexts", "The controller refused \"%1\": %2", "67313")},
    {67314,
     QT_TRANSLATE_NOOP3("PlotPanelTexts",
                        "The reply to CSD1 (\"%1\") gives no path scale: the live path is drawn in counts.",
                        "67314")},
    {67315, QT_TRANSLATE_NOOP3("PlotPanelTexts",
                               "Test run of program %1 ended with %2 path points; the gathered "
                               "data is plotted.",
                               "67315")},
    {67316, QT_TRANSLATE_NOOP3("PlotPanelTexts",
                               "The test run did not start: the parameters could not be written.", "67316")},
    {67317, QT_TRANSLATE_NOOP3("PlotPanelTexts", "Emergency stop: motors 1 to 8 were killed.", "67317")},
    {67318, QT_TRANSLATE_NOOP3("PlotPanelTexts",
                               "Emergency stop: the kill command failed for motor(s) %1. Check the machine!",
                               "67318")},
    {67319,
     QT_TRANSLATE_NOOP3("PlotPanelTexts",
                        "\"Test\" is enabled again; the buffer was closed and the motion aborted.", "67319")},
    {67320, QT_TRANSLATE_NOOP3("PlotPanelTexts",
                               "\"Test\" is enabled again, but \"%1\" failed at the controller.", "67320")},
    {67321, QT_TRANSLATE_NOOP3("PlotPanelTexts", "Motors 1 and 2 now stand at 0.", "67321")},
    {67322, QT_TRANSLATE_NOOP3("PlotPanelTexts", "Setting zero failed at \"%1\".", "67322")},
    {67323,
     QT_TRANSLATE_NOOP3("PlotPanelTexts",
                        "Nothing was sent: the panel's worker thread could not be started (%1).", "67323")},
    {67324, QT_TRANSLATE_NOOP3("PlotPanelTexts",
                               "The live path holds its maximum of %1 points; later points are not drawn.",
                               "67324")},
    {67325, QT_TRANSLATE_NOOP3("PlotPanelTexts", "Waiting for the controller...", "67325")},
};

// The context given here is the same string each entry is marked with; keep the two equal when
// renaming either.
constexpr CTextCatalogue kCatalogue("PlotPanelTexts", kEntries);

} // namespace

// The catalogue is a constexpr object with static storage, so the returned reference stays valid
// for the whole program.
const CTextCatalogue& PlotPanelTexts()
{
    return kCatalogue;
}
