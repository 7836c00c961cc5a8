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
