#pragma once

// Writes: ReplaceFileContent, shared with the settings files.
#include "app/base/FileReplace.h"

#include <string>

// Whole-file reads of editor documents; false with a reason in error.
bool ReadWholeFile(const std::string& path, std::string& text, std::string& error);

enum class LineEndOutcome
{
    Converted,
    Unreadable, // the reason in error
    NotText,    // left as it is (IsText)
};

// "Open" on a file: every line ends in a carriage return and line feed and
// the whole converted text is written back (only when it changed). text
// receives the converted text. A text that cannot be written back (a
// read-only file) is still converted, with the reason in writeError; a file
// that is not text is never written.
LineEndOutcome NormaliseFileLineEnds(const std::string& path, std::string& text, std::string& error,
                                     std::string& writeError);
