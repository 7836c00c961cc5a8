#pragma once

#include <QString>

// A file chooser filter written as "Description(*.cc)|*.c;*.cc|All(*.*)|*.*|"
// in the Qt form "Description (*.c *.cc);;All (*)". "*.*" means every file
// (also names without a dot).
QString QtFileFilter(const QString& pipeFilter);
