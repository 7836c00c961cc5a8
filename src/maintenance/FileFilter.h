#pragma once

#include <QString>

// The file dialogs of the maintenance windows are described the way the
// string table writes them: "Text file(*.txt)|*.txt|all file(*.*)|*.*|",
// pairs of a description and its patterns separated by '|', patterns
// separated by ';'. The file chooser takes Qt's form instead.

// "Text file (*.txt);;all file (*)". The description loses a trailing copy of
// its patterns in parentheses; "*.*" becomes "*", because files without an
// extension (applications, libraries) are ordinary here. A description
// without patterns is dropped.
QString QtFileFilter(const QString& pairs);
