#pragma once

#include <string>

// A line-oriented text file as the windows see it: configuration listings,
// exported data and uploaded logs are read line by line and written as text
// through this interface, so that a test can put an in-memory file in its
// place.
class CVirtualFile
{
public:
    virtual ~CVirtualFile() = default;

    // Opens the file in the mode it was made with; false when it cannot be.
    virtual bool Open() = 0;

    // Replaces out with the next non-empty line (without its line end);
    // false when no character was left to read.
    virtual bool ReadLine(std::string& out) = 0;

    // Writes text as it stands; false when nothing (or not all of it) was
    // written, and always for an empty text.
    virtual bool WriteText(const std::string& text) = 0;

    virtual void Close() = 0;

    virtual void GetPath(std::string& out) const = 0;
};
