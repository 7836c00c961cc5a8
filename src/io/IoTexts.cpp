/*
 * Holds the I/O windows' string table. Each entry pairs a numeric id with a source text marked for
 * translation in the "IoTexts" context, and the id doubles as the disambiguation. Identical source
 * texts such as 31073 and 31080 therefore stay separate translation entries. IoTexts returns the
 * single catalogue built from the table, and the windows resolve their ids through its Text.
 */
#include "io/IoTexts.h"

#include <QtGlobal>

namespace {

// The ids are not kept in numeric order (31208 sits among the 3107x ids). Texts with %1 and %2 are
// completed by their callers through arg(), as StartTest does for -1611.
constexpr TextEntry kEntries[] = {
    {31072, QT_TRANSLATE_NOOP3("IoTexts", "Query status failure!", "31072")},
    {31073, QT_TRANSLATE_NOOP3("IoTexts", "Failure of the output set!", "31073")},
    {31074, QT_TRANSLATE_NOOP3("IoTexts", "Query general output IO status failure!", "31074")},
    {31075, QT_TRANSLATE_NOOP3("IoTexts", "Query extension output IO status failed!", "31075")},
    {31076, QT_TRANSLATE_NOOP3("IoTexts", "Query general input IO status failure!", "31076")},
    {31077, QT_TRANSLATE_NOOP3("IoTexts", "Query low 32-bit extension input IO status failure!", "31077")},
    {31208, QT_TRANSLATE_NOOP3("IoTexts", "Query high 32-bit extension input IO status failure!", "31208")},
    {31078, QT_TRANSLATE_NOOP3("IoTexts", "Testing...", "31078")},
    {31079, QT_TRANSLATE_NOOP3("IoTexts", "Stop testing!", "31079")},
    {31080, QT_TRANSLATE_NOOP3("IoTexts", "Failure of the output set!", "31080")},
    {31081, QT_TRANSLATE_NOOP3("IoTexts", "Query status failure!", "31081")},
    {31082, QT_TRANSLATE_NOOP3("IoTexts", "Be tall and correct!", "31082")},
    {31083, QT_TRANSLATE_NOOP3("IoTexts", "High error!", "31083")},
    {31084, QT_TRANSLATE_NOOP3("IoTexts", "Low right!", "31084")},
    {31085, QT_TRANSLATE_NOOP3("IoTexts", "Low error!", "31085")},
    {31086, QT_TRANSLATE_NOOP3("IoTexts", "Better!", "31086")},
    {31087, QT_TRANSLATE_NOOP3("IoTexts", "Wrong!", "31087")},
    {31192, QT_TRANSLATE_NOOP3("IoTexts", "Exit test!", "31192")},
    {33421, QT_TRANSLATE_NOOP3("IoTexts", "return Value:", "33421")},
    // Fixed Chinese in either language: the source text is the Chinese one.
    {-1601, QT_TRANSLATE_NOOP3("IoTexts", "查询扩展输出IO状态失败！", "-1601")},
    {-1602, QT_TRANSLATE_NOOP3("IoTexts", "查询状态失败！", "-1602")},
    {-1603, QT_TRANSLATE_NOOP3("IoTexts", "输出设置失败！", "-1603")},
    {-1610, QT_TRANSLATE_NOOP3("IoTexts", "Error", "-1610")},
    {-1611, QT_TRANSLATE_NOOP3(
                "IoTexts", "The test did not start: its worker thread could not be started (%1).", "-1611")},
    {-1612, QT_TRANSLATE_NOOP3("IoTexts", "Channel %1 set to %2 V.", "-1612")},
    {-1613,
     QT_TRANSLATE_NOOP3("IoTexts", "Channel %1 was not set: the controller did not take \"%2\".", "-1613")},
    {-1614, QT_TRANSLATE_NOOP3("IoTexts", "Please enter a number.", "-1614")},
    {-1615, QT_TRANSLATE_NOOP3("IoTexts", "Warning", "-1615")},
};

// Built at compile time, so no start-up order can see it unfilled.
constexpr CTextCatalogue kCatalogue("IoTexts", kEntries);

} // namespace

const CTextCatalogue& IoTexts()
{
    // Every caller gets this same object.
    return kCatalogue;
}
