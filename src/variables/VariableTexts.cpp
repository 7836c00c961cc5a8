/*
 * Builds the variable window's text catalogue at compile time: a table pairing each id with its
 * English source text, wrapped in one CTextCatalogue that VariableTexts() hands out by reference.
 */
#include "variables/VariableTexts.h"

#include <QtGlobal>

namespace {

// Each id equals a VarText constant in the header. QT_TRANSLATE_NOOP3 marks the text under the
// context "VariableTexts" with the id string as its comment, which keeps equal texts apart for
// translators.
constexpr TextEntry kEntries[] = {
    {1419, QT_TRANSLATE_NOOP3("VariableTexts", "Variable Query/Settings", "1419")},
    {31134, QT_TRANSLATE_NOOP3("VariableTexts", "Refresh", "31134")},
    {31135, QT_TRANSLATE_NOOP3("VariableTexts", "New song body", "31135")},
    {31142, QT_TRANSLATE_NOOP3("VariableTexts", "Global Settings", "31142")},
    {31143, QT_TRANSLATE_NOOP3("VariableTexts", "Motor setting", "31143")},
    {31144, QT_TRANSLATE_NOOP3("VariableTexts", "Coordinate system setting", "31144")},
    {31145, QT_TRANSLATE_NOOP3("VariableTexts", "Special IO for motor", "31145")},
    {31146, QT_TRANSLATE_NOOP3("VariableTexts", "Universal input IO", "31146")},
    {31147, QT_TRANSLATE_NOOP3("VariableTexts", "Universal output IO", "31147")},
    {31148, QT_TRANSLATE_NOOP3(
                "VariableTexts",
                "Please select or enter the set value to press enter, or click to end elsewhere", "31148")},
    {31149, QT_TRANSLATE_NOOP3("VariableTexts", "Axis number", "31149")},
    {31150, QT_TRANSLATE_NOOP3("VariableTexts", "Coordinate system number", "31150")},
    {31151, QT_TRANSLATE_NOOP3("VariableTexts", "Set the value not in the range!", "31151")},
    {31152, QT_TRANSLATE_NOOP3("VariableTexts", "Data Settings failed or not selected!", "31152")},
    {31153, QT_TRANSLATE_NOOP3("VariableTexts", "Set success!", "31153")},
};

// The catalogue's name matches the context given to every entry above.
constexpr CTextCatalogue kCatalogue("VariableTexts", kEntries);

} // namespace

// Returns the one static catalogue; nothing is built per call.
const CTextCatalogue& VariableTexts()
{
    return kCatalogue;
}
