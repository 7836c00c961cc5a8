#pragma once

#include <map>
#include <string>

// Program number to program source, for every program the list knows.
using ProgramTable = std::map<int, std::string>;

// The entry of a program; a missing entry reads as an empty text.
inline const std::string& ProgramSource(const ProgramTable& table, int number)
{
    static const std::string kNone;
    const auto found = table.find(number);
    return found != table.end() ? found->second : kNone;
}
