#pragma once

#include <string>
#include <string_view>

// Replaces a file's whole content so that a failure leaves the old file as it
// was: the bytes go to a temporary file beside it that is flushed and renamed
// over it, keeping its permissions (and its owner where the writer may set it).
// A symbolic link is written through, so the link stays and the file it names
// changes. Where no replacement can be made beside the file (a folder that
// takes no new files) or it would split the file from its other names (hard
// links), the file is written in place instead. A file without write
// permission is refused, and a folder without any write permission takes no
// new file, also for the administrator, who could otherwise replace
// anything; anything that is not a regular file is refused too. False with a
// reason naming the path in error.
bool ReplaceFileContent(const std::string& path, std::string_view bytes, std::string& error);
