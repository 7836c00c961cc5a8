#pragma once

#include <string>
#include <string_view>

// Every line ends in a carriage return and line feed: each line end
// (carriage return and line feed, lone line feed, lone carriage return)
// becomes one, and a last line without an end gets one. Nothing else
// changes.
std::string NormaliseLineEnds(std::string_view text);

// The text an editor shows for a file: read line by line (any line end),
// each tab becomes four spaces, each line is followed by a line feed.
std::string LoadedDocumentText(std::string_view fileText);

// Whether bytes are text the editor can show and "Open" may rewrite: text
// in UTF-8 or in a single- or double-byte code page (GB18030, Latin-1) is;
// a NUL byte, a control byte that text never holds, or the byte-order mark
// of UTF-16 or UTF-32 (whose line ends are not single bytes) marks a file
// that is not, such as a library or an archive.
bool IsText(std::string_view bytes);
