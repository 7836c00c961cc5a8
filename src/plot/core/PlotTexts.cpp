/*
 * Holds the plot window's texts as a compile-time table of id and English source text, wrapped in
 * one constant catalogue that PlotTexts returns. QT_TRANSLATE_NOOP3 only marks each text for Qt's
 * translation tools and yields the source text unchanged.
 */
#include "plot/core/PlotTexts.h"

#include <QtGlobal>

namespace {

// Each id must match its constant in PlotTexts.h. The third argument repeats the id as the
// disambiguation, so equal texts with different ids stay separate entries for translators. The
// context "PlotTexts" must stay equal to the catalogue's name. Placeholders are filled by
// QString::arg in number order: the stopped-at-line text takes the line first and the sample count
// second, and the zero-scale text takes scale A and then scale B.
constexpr TextEntry kEntries[] = {
    {31015, QT_TRANSLATE_NOOP3("PlotTexts", "Upload failure!", "31015")},
    {31194, QT_TRANSLATE_NOOP3("PlotTexts", "The data is too big!", "31194")},
    {31195, QT_TRANSLATE_NOOP3("PlotTexts", "Save data success!", "31195")},
    {31201, QT_TRANSLATE_NOOP3("PlotTexts", "Import data failed!", "31201")},
    {-7101, QT_TRANSLATE_NOOP3("PlotTexts", "Uploaded %1 bytes of gathered data.", "-7101")},
    {-7102, QT_TRANSLATE_NOOP3("PlotTexts", "Plotted %1 samples.", "-7102")},
    {-7103, QT_TRANSLATE_NOOP3("PlotTexts", "Cancelled; the plot shows what it showed before.", "-7103")},
    {-7104,
     QT_TRANSLATE_NOOP3(
         "PlotTexts", "Line %1 is neither a header nor a sample line: the %2 samples before it are plotted.",
         "-7104")},
    {-7105, QT_TRANSLATE_NOOP3("PlotTexts", "Only the first %1 samples are plotted.", "-7105")},
    {-7106, QT_TRANSLATE_NOOP3(
                "PlotTexts",
                "An axis scale is 0 (A=%1, B=%2 counts/mm): the plot shows counts instead of mm.", "-7106")},
    {-7107, QT_TRANSLATE_NOOP3(
                "PlotTexts", "The file is longer than %1 bytes: only its beginning was imported.", "-7107")},
    {-7108, QT_TRANSLATE_NOOP3("PlotTexts", "Could not write %1: %2", "-7108")},
    {-7109, QT_TRANSLATE_NOOP3("PlotTexts", "Nothing to export yet: plot the data first.", "-7109")},
    {-7110, QT_TRANSLATE_NOOP3("PlotTexts", "Samples saved as CSV: %1", "-7110")},
    {-7111, QT_TRANSLATE_NOOP3("PlotTexts", "Plot saved: %1", "-7111")},
    {-7112, QT_TRANSLATE_NOOP3("PlotTexts", "Uploading the gathered data...", "-7112")},
    {-7113, QT_TRANSLATE_NOOP3("PlotTexts", "Reading the samples...", "-7113")},
    {-7114, QT_TRANSLATE_NOOP3("PlotTexts", "Drawing the curves...", "-7114")},
    {-7115, QT_TRANSLATE_NOOP3("PlotTexts", "Writing the CSV file...", "-7115")},
    {-7116, QT_TRANSLATE_NOOP3("PlotTexts", "Estimated delays: axis 1 %1 ms, axis 2 %2 ms.", "-7116")},
    {-7117, QT_TRANSLATE_NOOP3("PlotTexts", "No gathered data: upload or import it first.", "-7117")},
    {-7118, QT_TRANSLATE_NOOP3("PlotTexts", "Still busy: wait for it to finish or cancel it.", "-7118")},
    {-7119,
     QT_TRANSLATE_NOOP3("PlotTexts", "Upload cancelled: its data is dropped when it arrives.", "-7119")},
    {-7120, QT_TRANSLATE_NOOP3("PlotTexts", "Imported %1 bytes from %2.", "-7120")},
    {-7121, QT_TRANSLATE_NOOP3("PlotTexts", "count", "-7121")},
    {-7122, QT_TRANSLATE_NOOP3("PlotTexts", "mm", "-7122")},
    {-7123, QT_TRANSLATE_NOOP3("PlotTexts", "ms", "-7123")},
    {-7124, QT_TRANSLATE_NOOP3("PlotTexts", "count/s", "-7124")},
    {-7125, QT_TRANSLATE_NOOP3("PlotTexts", "mm/s", "-7125")},
    {-7126, QT_TRANSLATE_NOOP3("PlotTexts", "count/s²", "-7126")},
    {-7127, QT_TRANSLATE_NOOP3("PlotTexts", "mm/s²", "-7127")},
    {-7128, QT_TRANSLATE_NOOP3("PlotTexts", "PlotData Files (*.txt);;All Files (*)", "-7128")},
    {-7129, QT_TRANSLATE_NOOP3("PlotTexts", "CSV Files (*.csv);;All Files (*)", "-7129")},
    {-7130, QT_TRANSLATE_NOOP3("PlotTexts", "PNG Images (*.png);;All Files (*)", "-7130")},
    {-7131, QT_TRANSLATE_NOOP3("PlotTexts", "SVG Drawings (*.svg);;All Files (*)", "-7131")},
    {-7132, QT_TRANSLATE_NOOP3("PlotTexts", "Export data", "-7132")},
    {-7133, QT_TRANSLATE_NOOP3("PlotTexts", "Import data", "-7133")},
    {-7134, QT_TRANSLATE_NOOP3("PlotTexts", "Export CSV", "-7134")},
    {-7135, QT_TRANSLATE_NOOP3("PlotTexts", "Export image", "-7135")},
    {-7136, QT_TRANSLATE_NOOP3("PlotTexts", "Pick two points in the plot.", "-7136")},
    {-7137, QT_TRANSLATE_NOOP3("PlotTexts", "Distance: %1", "-7137")},
};

// Being constexpr, the catalogue is constant-initialised, so it is ready before any code asks for
// a text. Its name matches the context the texts are marked with.
constexpr CTextCatalogue kCatalogue("PlotTexts", kEntries);

} // namespace

// Returns the one catalogue by reference; it lives for the whole program.
const CTextCatalogue& PlotTexts()
{
    return kCatalogue;
}
