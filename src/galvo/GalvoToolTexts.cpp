/*
 * Keeps the texts of the galvanometer tool windows in a second compile-time catalogue, under the
 * translation context "GalvoToolTexts". Each entry pairs a number with QT_TRANSLATE_NOOP3, whose
 * comment is that number, so each text is translated on its own. The texts cover correction table
 * file remarks, image saving, input checks and unit names, and GalvoToolTexts hands the catalogue
 * out by reference.
 */
#include "galvo/GalvoToolTexts.h"

#include <QtGlobal>

namespace {

// The remarks 61903 to 61910 start with "Line %1", and most take the table number as %2; 61907's
// limit of 4225 points is 65 × 65. Filters 61915 and 61917 use the "description|pattern|" form,
// unlike the ";;" filter of GalvoTexts. Entries 61920 and 61921 repeat the English of 62156 and
// 62154 under another context, so they are translated separately. Entries 61930 to 61933 are unit
// names.
constexpr TextEntry kEntries[] = {
    {33419,
     QT_TRANSLATE_NOOP3("GalvoToolTexts", "Length and width are 0, unable to build rectangle!", "33419")},
    {33420, QT_TRANSLATE_NOOP3("GalvoToolTexts", "Runway cannot be constructed with length and width of 0!",
                               "33420")},
    {61900, QT_TRANSLATE_NOOP3("GalvoToolTexts", "Open file failed!", "61900")},
    {61901, QT_TRANSLATE_NOOP3("GalvoToolTexts", "%1 correction table(s) read from %2.", "61901")},
    {61902,
     QT_TRANSLATE_NOOP3("GalvoToolTexts", "%1 holds no correction table (no line with \"T:D2\").", "61902")},
    {61903, QT_TRANSLATE_NOOP3("GalvoToolTexts",
                               "Line %1: the table header has fewer than seven values; the table is skipped.",
                               "61903")},
    {61904, QT_TRANSLATE_NOOP3("GalvoToolTexts",
                               "Line %1: table number %2 is outside 1 to 8; the table is skipped.", "61904")},
    {61905,
     QT_TRANSLATE_NOOP3("GalvoToolTexts",
                        "Line %1: table %2 has fewer than two columns; the table is skipped.", "61905")},
    {61906,
     QT_TRANSLATE_NOOP3("GalvoToolTexts", "Line %1: table %2 has no row; the table is skipped.", "61906")},
    {61907, QT_TRANSLATE_NOOP3("GalvoToolTexts",
                               "Line %1: table %2 has more than 4225 points (65 x 65); the table is skipped.",
                               "61907")},
    {61908, QT_TRANSLATE_NOOP3("GalvoToolTexts", "Line %1: only eight tables are kept; table %2 is skipped.",
                               "61908")},
    {61909, QT_TRANSLATE_NOOP3("GalvoToolTexts",
                               "Line %1: table %2 has fewer value lines than its header announces; the "
                               "missing values read as 0.",
                               "61909")},
    {61910, QT_TRANSLATE_NOOP3("GalvoToolTexts",
                               "Line %1: table %2 has more values than points; the extra values are dropped.",
                               "61910")},
    {61911, QT_TRANSLATE_NOOP3("GalvoToolTexts", "%1 more remarks.", "61911")},
    {61912,
     QT_TRANSLATE_NOOP3("GalvoToolTexts", "Only the first 999,999 bytes of the file were read.", "61912")},
    {61913, QT_TRANSLATE_NOOP3("GalvoToolTexts", "The drawing was saved to %1.", "61913")},
    {61914, QT_TRANSLATE_NOOP3("GalvoToolTexts", "The drawing could not be saved to %1.", "61914")},
    {61915, QT_TRANSLATE_NOOP3("GalvoToolTexts", "PNG image(*.png)|*.png|", "61915")},
    {61916, QT_TRANSLATE_NOOP3("GalvoToolTexts", "The file holds no table numbered %1.", "61916")},
    {61917,
     QT_TRANSLATE_NOOP3("GalvoToolTexts", "VEK Configuration File(*.txt;*.cfg)|*.txt;*.cfg||", "61917")},
    {61920, QT_TRANSLATE_NOOP3("GalvoToolTexts", "Please enter a number.", "61920")},
    {61921, QT_TRANSLATE_NOOP3("GalvoToolTexts", "Please enter an integer.", "61921")},
    {61922, QT_TRANSLATE_NOOP3("GalvoToolTexts",
                               "The frequency must be greater than 0: the laser on and off times cannot be "
                               "worked out.",
                               "61922")},
    {61930, QT_TRANSLATE_NOOP3("GalvoToolTexts", "hz", "61930")},
    {61931, QT_TRANSLATE_NOOP3("GalvoToolTexts", "khz", "61931")},
    {61932, QT_TRANSLATE_NOOP3("GalvoToolTexts", "ms", "61932")},
    {61933, QT_TRANSLATE_NOOP3("GalvoToolTexts", "us", "61933")},
};

// Named with the context string that every entry above carries, and built at compile time.
constexpr CTextCatalogue kCatalogue("GalvoToolTexts", kEntries);

} // namespace

// Every call returns the same object; nothing is copied.
const CTextCatalogue& GalvoToolTexts()
{
    return kCatalogue;
}
