/*
 * Maps each text id of the interferometer data window to its English source text and wraps the
 * array in a compile-time catalogue, which CompensationTexts returns. QT_TRANSLATE_NOOP3 only
 * marks each string for translation extraction under the "CompensationTexts" context, with the id
 * as its disambiguation, and leaves the text unchanged at run time. The placeholders %1 to %3 are
 * filled in by the caller.
 */
#include "compensation/CompensationTexts.h"

#include <QtGlobal>

namespace {

// The keys here must match the constants in CompensationTexts.h, because callers look texts up by
// those numbers. The -13102, -13104 and -13105 texts carry more than one argument, so callers must
// give them in the order the texts use.
constexpr TextEntry kEntries[] = {
    {31012, QT_TRANSLATE_NOOP3("CompensationTexts", "interferometer data is downloaded!", "31012")},
    {31013, QT_TRANSLATE_NOOP3("CompensationTexts", "Interferometer data download failure!", "31013")},
    {33429, QT_TRANSLATE_NOOP3("CompensationTexts", "The data is legal!", "33429")},
    {33430, QT_TRANSLATE_NOOP3("CompensationTexts", "Illegal data!", "33430")},
    {33431, QT_TRANSLATE_NOOP3("CompensationTexts", "The validity of data is poor!", "33431")},
    {33432, QT_TRANSLATE_NOOP3("CompensationTexts", "Please put in the data!", "33432")},
    {33433, QT_TRANSLATE_NOOP3("CompensationTexts", "Prompt", "33433")},
    {33434, QT_TRANSLATE_NOOP3("CompensationTexts", "Warning", "33434")},
    {33435, QT_TRANSLATE_NOOP3("CompensationTexts", "Error", "33435")},
    {-13101, QT_TRANSLATE_NOOP3("CompensationTexts", "The file %1 could not be read. Nothing was changed.",
                                "-13101")},
    {-13102, QT_TRANSLATE_NOOP3(
                 "CompensationTexts",
                 "The file %1 has more than %2 lines, more than this kind of file holds. It was not read.",
                 "-13102")},
    {-13103,
     QT_TRANSLATE_NOOP3("CompensationTexts",
                        "The file %1 holds no measured points (its key lines are missing).", "-13103")},
    {-13104, QT_TRANSLATE_NOOP3(
                 "CompensationTexts",
                 "The file %1 announces %2 points; a compensation table holds at most %3. It was not read.",
                 "-13104")},
    {-13105,
     QT_TRANSLATE_NOOP3("CompensationTexts",
                        "The file %1 ends after %2 measured values; the table needs %3. It was not read.",
                        "-13105")},
    {-13106,
     QT_TRANSLATE_NOOP3(
         "CompensationTexts",
         "A value of %1 does not fit the controller's counts (check the scale ratio). It was not read.",
         "-13106")},
    {-13107,
     QT_TRANSLATE_NOOP3("CompensationTexts",
                        "%1 is no interferometer file: the name must end in .pos, .rtl or .lin.", "-13107")},
    {-13108, QT_TRANSLATE_NOOP3("CompensationTexts", "Peak to peak: %1 um before, %2 um after compensation",
                                "-13108")},
};

// Built at compile time over kEntries, under the same context name as the entries' translation
// marks.
constexpr CTextCatalogue kCatalogue("CompensationTexts", kEntries);

} // namespace

// Hands out the one catalogue with static storage, so nothing is built on each call.
const CTextCatalogue& CompensationTexts()
{
    return kCatalogue;
}
