/*
 * Keeps the CNC analysis texts in a compile-time table of id and source text. That table is
 * exposed through one catalogue, which CncTexts returns by reference. The ids must equal the
 * CncTextId constants that callers pass to Text.
 */
#include "cnc/CncTexts.h"

#include <QtGlobal>

namespace {

// QT_TRANSLATE_NOOP3 marks each text for translation tools under the context "CncTexts", with its
// id as comment, and leaves the untranslated text in the table. The %1, %2 and later placeholders
// in a text are filled by the caller with QString::arg, as MotionPaths does for -3317 with
// distance, dX and dY.
constexpr TextEntry kEntries[] = {
    {31015, QT_TRANSLATE_NOOP3("CncTexts", "Upload failure!", "31015")},
    {-3301, QT_TRANSLATE_NOOP3("CncTexts", "File selection was cancelled.", "-3301")},
    {-3302, QT_TRANSLATE_NOOP3("CncTexts", "Failed to open file.", "-3302")},
    {-3303, QT_TRANSLATE_NOOP3("CncTexts", "Buffer markers are missing; please use correct data.", "-3303")},
    {-3304, QT_TRANSLATE_NOOP3("CncTexts",
                               "Galvanometer buffer markers are missing; please use correct data.", "-3304")},
    {-3305,
     QT_TRANSLATE_NOOP3("CncTexts", "Motor buffer markers are missing; please use correct data.", "-3305")},
    {-3306,
     QT_TRANSLATE_NOOP3("CncTexts",
                        "All Files (*.*)|*.*|Text Files (*.txt)|*.txt|CNC Files (*.cnc)|*.cnc|Config Files "
                        "(*.cfg)|*.cfg||",
                        "-3306")},
    {-3307,
     QT_TRANSLATE_NOOP3("CncTexts",
                        "No motion programs: \"upload.cfg\" could not be read. Fetch the configuration with "
                        "Upload/Download, then press refresh.",
                        "-3307")},
    {-3308, QT_TRANSLATE_NOOP3("CncTexts", "The file is larger than 1 GB and was not read.", "-3308")},
    {-3309, QT_TRANSLATE_NOOP3("CncTexts", "Reading %1...", "-3309")},
    {-3310, QT_TRANSLATE_NOOP3("CncTexts", "Drawing %1 lines...", "-3310")},
    {-3311, QT_TRANSLATE_NOOP3("CncTexts", "Cancelled; the previous content is kept.", "-3311")},
    {-3312, QT_TRANSLATE_NOOP3("CncTexts",
                               "Extents X %1 .. %2, Y %3 .. %4 (%5 x %6); machining %7, travel %8", "-3312")},
    {-3313, QT_TRANSLATE_NOOP3("CncTexts", "%1 lines not understood, the first at line %2: %3", "-3313")},
    {-3314, QT_TRANSLATE_NOOP3("CncTexts", "Nothing to draw: no segment between M1D/M1S and M2D/M2S markers.",
                               "-3314")},
    {-3315, QT_TRANSLATE_NOOP3("CncTexts", "CNC Code analysis", "-3315")},
    {-3316, QT_TRANSLATE_NOOP3("CncTexts", "%1 motion programs read from \"upload.cfg\".", "-3316")},
    {-3317, QT_TRANSLATE_NOOP3("CncTexts", "Distance %1 (dX %2, dY %3)", "-3317")},
};

// The catalogue is a namespace-scope constant built from kEntries, so the reference CncTexts hands
// out stays valid for the whole program.
constexpr CTextCatalogue kCatalogue("CncTexts", kEntries);

} // namespace

const CTextCatalogue& CncTexts()
{
    return kCatalogue;
}
