#pragma once

#include <string>
#include <string_view>

// Whole-file reads and writes of editor documents. Writes go to a temporary
// file beside the target that then replaces it, so a failed write (full
// disk, no permission) leaves the old file as it was and no partial file.
// Each returns false with a reason in error.

bool ReadWholeFile(const std::string& path, std::string& text, std::string& error);
bool ReplaceFileContent(const std::string& path, std::string_view text, std::string& error);

// "Open" on a file: every line ends in a carriage return and line feed and
// the whole converted text is written back (only when it changed). text
// receives the converted text. False only when the file cannot be read; a
// text that cannot be written back (a read-only file) is still given, with
// the reason in writeError.
bool NormaliseFileLineEnds(const std::string& path, std::string& text, std::string& error,
                           std::string& writeError);
