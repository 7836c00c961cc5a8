/*
 * Holds the English texts of the laser, light control and height adjuster windows in one constant
 * table keyed by string id, and exposes that table as a catalogue. Each text is wrapped in
 * QT_TRANSLATE_NOOP3 with the context "LaserTexts" and its own id as the disambiguating comment.
 * Qt's translation tools therefore extract every entry as a separate message, even where two ids
 * share the same English. LaserMessage turns an entry into the form a message box or status line
 * shows. The two channel helpers pick the report id for channel 0 or 1 after a switch command.
 */
#include "laser/LaserTexts.h"

#include <QtGlobal>

namespace {

// Each entry is an id followed by what QT_TRANSLATE_NOOP3 yields, the source text and comment
// unchanged, since the macro only marks them for extraction. The ids follow no order here. 31093
// and 31045 carry the same English but stay separate messages because their comments differ.
constexpr TextEntry kEntries[] = {
    {31092, QT_TRANSLATE_NOOP3("LaserTexts", "The empty ratio shall not be lower than the lowest! Air ratio",
                               "31092")},
    {31093, QT_TRANSLATE_NOOP3("LaserTexts", "The null ratio is failed, please reset!", "31093")},
    {31094,
     QT_TRANSLATE_NOOP3("LaserTexts", "The empty ratio cannot be above the maximum! The air ratio", "31094")},
    {31095, QT_TRANSLATE_NOOP3("LaserTexts", "Tip: channel 1 opens successfully!", "31095")},
    {31096, QT_TRANSLATE_NOOP3("LaserTexts", "Tip: channel 1 opens the failure!", "31096")},
    {31097, QT_TRANSLATE_NOOP3("LaserTexts", "Tip: channel 2 opens successfully!", "31097")},
    {31098, QT_TRANSLATE_NOOP3("LaserTexts", "Tip: channel 2 opens the failure!", "31098")},
    {31099, QT_TRANSLATE_NOOP3("LaserTexts", "Duty ratio", "31099")},
    {31100, QT_TRANSLATE_NOOP3("LaserTexts", "Tip: channel 1 closes success!", "31100")},
    {31101, QT_TRANSLATE_NOOP3("LaserTexts", "Tip: channel 1 closes and fails!", "31101")},
    {31102, QT_TRANSLATE_NOOP3("LaserTexts", "Tip: channel 2 closes success!", "31102")},
    {31103, QT_TRANSLATE_NOOP3("LaserTexts", "Tip: channel 2 closes and fails!", "31103")},
    {31104, QT_TRANSLATE_NOOP3("LaserTexts", "Tip: open success!", "31104")},
    {31105, QT_TRANSLATE_NOOP3("LaserTexts", "Tip: open the failure!", "31105")},
    {31106, QT_TRANSLATE_NOOP3("LaserTexts", "Tip: close success!", "31106")},
    {31107, QT_TRANSLATE_NOOP3("LaserTexts", "Tip: close failure!", "31107")},
    {31132, QT_TRANSLATE_NOOP3("LaserTexts", "Save failure!", "31132")},
    {31133, QT_TRANSLATE_NOOP3("LaserTexts", "Save success!\r\n", "31133")},
    {33430, QT_TRANSLATE_NOOP3("LaserTexts", "Illegal data!", "33430")},
    {31038, QT_TRANSLATE_NOOP3("LaserTexts", "Welcome to the mopa fiber optic laser controller!", "31038")},
    {31039, QT_TRANSLATE_NOOP3("LaserTexts", "Initialization set success!", "31039")},
    {31043, QT_TRANSLATE_NOOP3("LaserTexts", "Minimum is lower than the minimum, use the minimum!", "31043")},
    {31044,
     QT_TRANSLATE_NOOP3("LaserTexts", "Maximum of empty ratio exceeds the maximum, please use the maximum!",
                        "31044")},
    {31045, QT_TRANSLATE_NOOP3("LaserTexts", "The null ratio is failed, please reset!", "31045")},
    {31046, QT_TRANSLATE_NOOP3("LaserTexts", "The power is below the minimum, use the minimum!", "31046")},
    {31047, QT_TRANSLATE_NOOP3("LaserTexts", "Power exceeds the maximum, please use the maximum!", "31047")},
    {31048, QT_TRANSLATE_NOOP3("LaserTexts", "Failure of power setting, please reset!", "31048")},
    {31049, QT_TRANSLATE_NOOP3("LaserTexts", "A key Settings success!", "31049")},
    {31050, QT_TRANSLATE_NOOP3("LaserTexts", "Stop and open!", "31050")},
    {31051, QT_TRANSLATE_NOOP3("LaserTexts", "Stop and shut up!", "31051")},
    {31052, QT_TRANSLATE_NOOP3("LaserTexts", "The main oscillator is set open!", "31052")},
    {31053, QT_TRANSLATE_NOOP3("LaserTexts", "The main oscillator is closed!", "31053")},
    {31054, QT_TRANSLATE_NOOP3("LaserTexts", "Power amplifier Settings open!", "31054")},
    {31055, QT_TRANSLATE_NOOP3("LaserTexts", "The power amplifier is closed!", "31055")},
    {31056, QT_TRANSLATE_NOOP3("LaserTexts", "The frequency and the empty ratio set success!", "31056")},
    {31057, QT_TRANSLATE_NOOP3("LaserTexts", "Power and pulse width set success!", "31057")},
    {57364, QT_TRANSLATE_NOOP3("LaserTexts", "Duty cycle", "57364")},
    {57365, QT_TRANSLATE_NOOP3("LaserTexts", "Power", "57365")},
    {57366, QT_TRANSLATE_NOOP3("LaserTexts", "Open", "57366")},
    {57367, QT_TRANSLATE_NOOP3("LaserTexts", "Close", "57367")},
    {57370, QT_TRANSLATE_NOOP3("LaserTexts", "Failed: no reply to the query", "57370")},
    {57371, QT_TRANSLATE_NOOP3("LaserTexts", "Failed: this controller does not support the query", "57371")},
    {61900, QT_TRANSLATE_NOOP3(
                "LaserTexts",
                "None VerSion Supprot: the controller did not answer the height adjuster query.", "61900")},
    {61901, QT_TRANSLATE_NOOP3("LaserTexts", "The file was created and the data written!", "61901")},
    {61902, QT_TRANSLATE_NOOP3("LaserTexts", "Information", "61902")},
    {61903, QT_TRANSLATE_NOOP3("LaserTexts", "The file cannot be opened for writing!", "61903")},
    {61904, QT_TRANSLATE_NOOP3("LaserTexts", "Error", "61904")},
    {61905, QT_TRANSLATE_NOOP3("LaserTexts", "Auto query paused: the controller does not answer.", "61905")},
    {61906, QT_TRANSLATE_NOOP3("LaserTexts", "Auto query waits: the link is offline.", "61906")},
    {61907,
     QT_TRANSLATE_NOOP3(
         "LaserTexts",
         "The height adjuster parameters were not read (no reply from the controller): no file was written.",
         "61907")},
    {61908, QT_TRANSLATE_NOOP3("LaserTexts", "Save the height adjuster parameters", "61908")},
    {61909, QT_TRANSLATE_NOOP3("LaserTexts", "Text Files (*.txt)", "61909")},
    {61910, QT_TRANSLATE_NOOP3("LaserTexts", "Please enter a number.", "61910")},
    {61911, QT_TRANSLATE_NOOP3("LaserTexts", "Please enter an integer.", "61911")},
    {61912, QT_TRANSLATE_NOOP3("LaserTexts", "Tip: channel %1 is on for %2 ms.", "61912")},
    {61913, QT_TRANSLATE_NOOP3("LaserTexts", "Tip: channel %1 switched off after %2 ms.", "61913")},
    {61914,
     QT_TRANSLATE_NOOP3("LaserTexts", "Tip: channel %1 switched off: the window was closed.", "61914")},
    {61915, QT_TRANSLATE_NOOP3("LaserTexts",
                               "Channel %1 could not be switched off: the controller does not answer. It is "
                               "switched off as soon as the controller answers again.",
                               "61915")},
    {61916,
     QT_TRANSLATE_NOOP3("LaserTexts", "Tip: channel %1 switched off now that the controller answers again.",
                        "61916")},
    {61917, QT_TRANSLATE_NOOP3("LaserTexts", "Tip: offline, channel %1 was not driven.", "61917")},
    {61918, QT_TRANSLATE_NOOP3("LaserTexts", "The controller did not answer: %1", "61918")},
};

// The catalogue is built at compile time, as both it and the table are constexpr. Its name matches
// the context every entry above is marked with.
constexpr CTextCatalogue kCatalogue("LaserTexts", kEntries);

} // namespace

// Hands out the single catalogue, which has static storage duration, so callers may keep the
// reference for the whole run.
const CTextCatalogue& LaserTexts()
{
    return kCatalogue;
}

QString LaserMessage(int id)
{
    // Removes every carriage return, then trims leading and trailing whitespace, line feeds
    // included. For 31133, "Save success!\r\n" becomes "Save success!\n" and then "Save success!".
    // Placeholders such as %1 are kept for the caller's arg.
    return kCatalogue.Text(id).remove(QLatin1Char('\r')).trimmed();
}

// Channel 0 selects the channel 1 texts; any other value, not only 1, selects channel 2. For
// example, channel 1 with ok false gives kChannel2OpenFailed, 31098.
int ChannelOpenedText(int channel, bool ok)
{
    if (channel == 0)
        return ok ? LaserText::kChannel1Opened : LaserText::kChannel1OpenFailed;
    return ok ? LaserText::kChannel2Opened : LaserText::kChannel2OpenFailed;
}

// Same choice as ChannelOpenedText, for the close reports: channel 0 with ok true gives
// kChannel1Closed (31100), and channel 1 with ok false gives kChannel2CloseFailed (31103).
int ChannelClosedText(int channel, bool ok)
{
    if (channel == 0)
        return ok ? LaserText::kChannel1Closed : LaserText::kChannel1CloseFailed;
    return ok ? LaserText::kChannel2Closed : LaserText::kChannel2CloseFailed;
}
