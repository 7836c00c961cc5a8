/*
 * Holds the program editor's texts as a compile-time table of numeric ids and English source
 * texts, wrapped in one catalogue that EditorTexts hands out by reference. QT_TRANSLATE_NOOP3 only
 * marks each text for Qt's translation tools under the "EditorTexts" context. The id serves as the
 * disambiguation, so two entries with the same English still translate separately. Callers look
 * texts up through the catalogue's Text, as the find and replace dialog does.
 */
#include "programs/editor/EditorTexts.h"

#include <QtGlobal>

namespace {

// The ids are the ones EditorTexts.h names, and they need not come in order. After a tab comes the
// shortcut shown beside a menu item, & marks the item's mnemonic letter, and %1 is filled in with
// QString::arg, as the find dialog does for "Cannot find \"%1\".".
constexpr TextEntry kEntries[] = {
    {130, QT_TRANSLATE_NOOP3("EditorTexts", "VerUda Files", "130")},
    {57369,
     QT_TRANSLATE_NOOP3("EditorTexts", "Syntax file exception, color processing is invalid!", "57369")},
    {57370, QT_TRANSLATE_NOOP3("EditorTexts", "Warning", "57370")},
    {57371, QT_TRANSLATE_NOOP3("EditorTexts", "All Files(*.*)", "57371")},
    // Context menu 119
    {57635, QT_TRANSLATE_NOOP3("EditorTexts", "Shear(&T)\tCtrl+X", "57635")},
    {57634, QT_TRANSLATE_NOOP3("EditorTexts", "Copy(&C)\tCtrl+C", "57634")},
    {57637, QT_TRANSLATE_NOOP3("EditorTexts", "Paste(&P)\tCtrl+V", "57637")},
    {57643, QT_TRANSLATE_NOOP3("EditorTexts", "Undo(&U)", "57643")},
    {57644, QT_TRANSLATE_NOOP3("EditorTexts", "Redo(&R)", "57644")},
    {57642, QT_TRANSLATE_NOOP3("EditorTexts", "Select All(&A)", "57642")},
    {57636, QT_TRANSLATE_NOOP3("EditorTexts", "Find...", "57636")},
    {57641, QT_TRANSLATE_NOOP3("EditorTexts", "Replace...", "57641")},
    {57640, QT_TRANSLATE_NOOP3("EditorTexts", "Go to Line...", "57640")},
    // Document commands
    {57601, QT_TRANSLATE_NOOP3("EditorTexts", "Open", "57601")},
    {57603, QT_TRANSLATE_NOOP3("EditorTexts", "Save", "57603")},
    {57604, QT_TRANSLATE_NOOP3("EditorTexts", "Save As", "57604")},
    {57607, QT_TRANSLATE_NOOP3("EditorTexts", "Print", "57607")},
    {57608, QT_TRANSLATE_NOOP3("EditorTexts", "Quick Print", "57608")},
    {57609, QT_TRANSLATE_NOOP3("EditorTexts", "Print Preview", "57609")},
    {61446, QT_TRANSLATE_NOOP3("EditorTexts", "Save changes to %1?", "61446")},
    {61447, QT_TRANSLATE_NOOP3("EditorTexts", "Cannot open the file:\n%1", "61447")},
    {61448, QT_TRANSLATE_NOOP3("EditorTexts", "Cannot save the file; it is left as it was:\n%1", "61448")},
    {61449, QT_TRANSLATE_NOOP3("EditorTexts", "Line number (1 - %1):", "61449")},
    {61450, QT_TRANSLATE_NOOP3("EditorTexts", "Find what:", "61450")},
    {61451, QT_TRANSLATE_NOOP3("EditorTexts", "Replace with:", "61451")},
    {61452, QT_TRANSLATE_NOOP3("EditorTexts", "Find Next", "61452")},
    {61453, QT_TRANSLATE_NOOP3("EditorTexts", "Replace All", "61453")},
    {61454, QT_TRANSLATE_NOOP3("EditorTexts", "Match case", "61454")},
    {61455, QT_TRANSLATE_NOOP3("EditorTexts", "Whole word", "61455")},
    {61456, QT_TRANSLATE_NOOP3("EditorTexts", "Cannot find \"%1\".", "61456")},
    {61457, QT_TRANSLATE_NOOP3("EditorTexts", "%1 replaced.", "61457")},
    {61458, QT_TRANSLATE_NOOP3("EditorTexts", "Close", "61458")},
    {61459, QT_TRANSLATE_NOOP3("EditorTexts",
                               "The file is opened, but its line ends could not be changed to carriage "
                               "return and line feed:\n%1",
                               "61459")},
    {61460, QT_TRANSLATE_NOOP3("EditorTexts",
                               "%1 is not a text file (a library or an archive, for one), so it is not "
                               "opened and is left as it was.",
                               "61460")},
};

// Built at compile time under the same context name that every entry above is marked with.
constexpr CTextCatalogue kCatalogue("EditorTexts", kEntries);

} // namespace

// Returns the one static catalogue, which every caller shares.
const CTextCatalogue& EditorTexts()
{
    return kCatalogue;
}
