#pragma once

#include <QString>

// The text catalogues describe a file dialog's choices as
// "Text file(*.txt)|*.txt|all file(*.*)|*.*|": pairs of a description and its
// patterns separated by '|', patterns separated by ';'. The file chooser takes
// Qt's form instead.

// "Text file (*.txt);;all file (*)". The description loses a trailing copy of
// its patterns in parentheses (one that is the whole description stays);
// "*.*" becomes "*", because files without an extension (applications,
// libraries) are ordinary here. Blank patterns are dropped, and so is a
// description left without patterns.
QString QtFileFilter(const QString& pairs);
