#pragma once

#include <string>
#include <string_view>

// Titles of editor documents and their modified markers: " *" after the
// two PLC files ("cplc.cc *"), "*" after every other title.
inline constexpr std::string_view kPlcSourceTitle = "cplc.cc";
inline constexpr std::string_view kPlcHeaderTitle = "cplc.h";

// "prog 3" for motion program 3.
std::string ProgramTitle(int number);

// The title after a key press (other than Tab) in the document.
std::string MarkedTitle(std::string_view title, int documentKind);

// The title after a left click in the document once a save to flash has
// succeeded: a PLC document shows its file's plain name, a motion program
// loses its trailing "*"; others keep their title.
std::string ClickedTitle(std::string_view title, int documentKind, int plcFileChoice);

// The title without a trailing "*".
std::string_view UnmarkedTitle(std::string_view title);

// The file name Save proposes for a document: the title without a trailing
// "*", cut at the first colon, slash or backslash, at most 256 characters,
// then ".cfg".
std::string ProposedSaveName(std::string_view title);
