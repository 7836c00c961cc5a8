/*
 * Keeps the galvanometer windows' texts in a compile-time table of numbered entries and hands it
 * out as one catalogue. A second function gives a text in the form a message box shows. Each entry
 * pairs a number with QT_TRANSLATE_NOOP3, which marks the English text for Qt's translation tools
 * under the context "GalvoTexts" and carries the number as the disambiguating comment. Two entries
 * with the same English text therefore still get separate translations. GalvoMessage looks a text
 * up through the same catalogue and then tidies its line ends and surrounding blanks.
 */
#include "galvo/GalvoTexts.h"

#include <QtGlobal>

namespace {

// The numbers, 31033 to 33430 and 62150 to 62191, are the values of the GalvoText constants in
// GalvoTexts.h; 62159 and 62165 have no entry. Texts with %1 and %2 hold placeholders in the
// QString::arg form, for example a table count and a path in 62169. Entry 62182 is a Qt file
// dialog filter, with filters separated by ";;". Entry 31133 keeps a trailing "\r\n" that
// GalvoMessage removes. The English text of entry 62175 states the value of
// kMaxCorrectionFileBytes, so changing that constant needs this text changed too.
constexpr TextEntry kEntries[] = {
    {31033, QT_TRANSLATE_NOOP3("GalvoTexts", "Analog vibration mirror", "31033")},
    {31034, QT_TRANSLATE_NOOP3("GalvoTexts", "Digital mirror", "31034")},
    {31035, QT_TRANSLATE_NOOP3("GalvoTexts", "motor", "31035")},
    {31036, QT_TRANSLATE_NOOP3("GalvoTexts", "Abnormal", "31036")},
    {31058, QT_TRANSLATE_NOOP3("GalvoTexts", "The mirror opens the failure!", "31058")},
    {31060,
     QT_TRANSLATE_NOOP3("GalvoTexts", "The X-ray axis is the same as the vibrating mirror y axis!", "31060")},
    {31061, QT_TRANSLATE_NOOP3("GalvoTexts", "Vibration mirror x setting error!", "31061")},
    {31062, QT_TRANSLATE_NOOP3("GalvoTexts", "The mirror x opens the failure!", "31062")},
    {31063, QT_TRANSLATE_NOOP3("GalvoTexts", "The mirror y opens the failure!", "31063")},
    {31064, QT_TRANSLATE_NOOP3("GalvoTexts", "X axis set failed!", "31064")},
    {31065, QT_TRANSLATE_NOOP3("GalvoTexts", "Y axis set failed!", "31065")},
    {31066, QT_TRANSLATE_NOOP3("GalvoTexts", "Frame selection failure!", "31066")},
    {31067, QT_TRANSLATE_NOOP3("GalvoTexts", "X axis segmentation ratio set failed!", "31067")},
    {31068, QT_TRANSLATE_NOOP3("GalvoTexts", "The Y-axis segmentation ratio is failed!", "31068")},
    {31069, QT_TRANSLATE_NOOP3("GalvoTexts", "Speed Settings fail!", "31069")},
    {31132, QT_TRANSLATE_NOOP3("GalvoTexts", "Save failure!", "31132")},
    {31133, QT_TRANSLATE_NOOP3("GalvoTexts", "Save success!\r\n", "31133")},
    {31200, QT_TRANSLATE_NOOP3("GalvoTexts", "Save the usual set parameter value failure!", "31200")},
    {33430, QT_TRANSLATE_NOOP3("GalvoTexts", "Illegal data!", "33430")},
    {62150, QT_TRANSLATE_NOOP3("GalvoTexts", "Denominator can't be 0!", "62150")},
    {62151, QT_TRANSLATE_NOOP3("GalvoTexts", "Paras out of range, apply paras failed!", "62151")},
    {62152, QT_TRANSLATE_NOOP3("GalvoTexts", "Apply paras failed!", "62152")},
    {62153, QT_TRANSLATE_NOOP3("GalvoTexts", "[WARNING]Get correct paras from vek card failed!", "62153")},
    {62154, QT_TRANSLATE_NOOP3("GalvoTexts", "Please enter an integer.", "62154")},
    {62155, QT_TRANSLATE_NOOP3("GalvoTexts", "Please enter an unsigned integer.", "62155")},
    {62156, QT_TRANSLATE_NOOP3("GalvoTexts", "Please enter a number.", "62156")},
    {62157, QT_TRANSLATE_NOOP3("GalvoTexts", "%1: the controller has drawn the figure.", "62157")},
    {62158,
     QT_TRANSLATE_NOOP3("GalvoTexts", "%1: stopped waiting; the controller may still be drawing.", "62158")},
    {62160, QT_TRANSLATE_NOOP3("GalvoTexts", "Move/straight line test", "62160")},
    {62161, QT_TRANSLATE_NOOP3("GalvoTexts", "Rectangle test", "62161")},
    {62162, QT_TRANSLATE_NOOP3("GalvoTexts", "Circle test", "62162")},
    {62163, QT_TRANSLATE_NOOP3("GalvoTexts", "Cross test", "62163")},
    {62164, QT_TRANSLATE_NOOP3("GalvoTexts", "Direction test", "62164")},
    {62166, QT_TRANSLATE_NOOP3("GalvoTexts", "Read CS%1 from the controller.", "62166")},
    {62167, QT_TRANSLATE_NOOP3("GalvoTexts", "Offline: nothing was read from the controller.", "62167")},
    {62168, QT_TRANSLATE_NOOP3("GalvoTexts", "Galvanometer modes of motors 1 to 12 set back to 1.", "62168")},
    {62169, QT_TRANSLATE_NOOP3("GalvoTexts", "Correction parameters of %1 tables saved to %2.", "62169")},
    {62170, QT_TRANSLATE_NOOP3(
                "GalvoTexts", "Table %1 could not be read from the controller: nothing was saved.", "62170")},
    {62171, QT_TRANSLATE_NOOP3("GalvoTexts", "%1 could not be written: %2", "62171")},
    {62172, QT_TRANSLATE_NOOP3("GalvoTexts", "Correction parameters of %1 tables loaded from %2 and applied.",
                               "62172")},
    {62173, QT_TRANSLATE_NOOP3("GalvoTexts", "%1 could not be opened: nothing was loaded.", "62173")},
    {62174, QT_TRANSLATE_NOOP3("GalvoTexts", "%1 holds no SGCP line: nothing was loaded.", "62174")},
    {62175, QT_TRANSLATE_NOOP3("GalvoTexts", "%1 is larger than 64 KiB: nothing was loaded.", "62175")},
    {62176,
     QT_TRANSLATE_NOOP3("GalvoTexts", "%1, line %2: not an SGCP command. Nothing was loaded.", "62176")},
    {62177, QT_TRANSLATE_NOOP3("GalvoTexts",
                               "%1, line %2: the table number is missing or not 1 to 8. Nothing was loaded.",
                               "62177")},
    {62178, QT_TRANSLATE_NOOP3(
                "GalvoTexts", "%1, line %2: the table is given a second time. Nothing was loaded.", "62178")},
    {62179,
     QT_TRANSLATE_NOOP3("GalvoTexts",
                        "%1, line %2: an item is not a known key followed by a number, or a key is repeated. "
                        "Nothing was loaded.",
                        "62179")},
    {62180, QT_TRANSLATE_NOOP3("GalvoTexts",
                               "%1, line %2: a value lies outside its range. Nothing was loaded.", "62180")},
    {62181,
     QT_TRANSLATE_NOOP3("GalvoTexts",
                        "Table %1 could not be written to the controller: loading stopped there.", "62181")},
    {62182, QT_TRANSLATE_NOOP3("GalvoTexts", "Correction parameters (*.txt);;All files (*)", "62182")},
    {62183, QT_TRANSLATE_NOOP3("GalvoTexts", "Galvanometer correction: %1", "62183")},
    {62184, QT_TRANSLATE_NOOP3("GalvoTexts", "Galvanometer correction refused: %1", "62184")},
    {62185, QT_TRANSLATE_NOOP3("GalvoTexts", "%1: the controller is drawing...", "62185")},
    {62186, QT_TRANSLATE_NOOP3("GalvoTexts", "Settings remembered in %1.", "62186")},
    {62187, QT_TRANSLATE_NOOP3("GalvoTexts", "Written to the controller and saved to its flash.", "62187")},
    {62188, QT_TRANSLATE_NOOP3("GalvoTexts", "Applied: %1", "62188")},
    {62189,
     QT_TRANSLATE_NOOP3("GalvoTexts", "Table %1 applied and saved to the controller's flash.", "62189")},
    {62190, QT_TRANSLATE_NOOP3("GalvoTexts", "Default values shown; nothing was sent.", "62190")},
    {62191, QT_TRANSLATE_NOOP3("GalvoTexts", "%1: offline, nothing was drawn.", "62191")},
};

// Named with the same context string that every entry carries; being constexpr, it is built at
// compile time, so it is ready before any other static object uses it.
constexpr CTextCatalogue kCatalogue("GalvoTexts", kEntries);

} // namespace

// Returns a reference to the one catalogue object, so callers share it and nothing is copied.
const CTextCatalogue& GalvoTexts()
{
    return kCatalogue;
}

QString GalvoMessage(int id)
{
    // The lookup is by the entry's number.
    QString text = kCatalogue.Text(id);
    // "\r\n" becomes "\n" inside the text as well as at its end.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // trimmed drops leading and trailing whitespace: 31133 "Save success!\r\n" becomes "Save
    // success!\n" after the replace and "Save success!" here.
    return text.trimmed();
}
