#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// Program number to its lines, for the motion programs of a configuration.
using ExerciseTable = std::map<unsigned, std::vector<std::string>>;

// The "open prog N" ... "close" blocks of a configuration text, each cut
// into lines at "\n" with carriage returns removed; empty lines stay, the
// piece after the last "\n" only when it is not empty.
ExerciseTable ReadExercisePrograms(std::string_view configuration);

// The numbers as a sorted text list shows them: as text, so 1, 10, 2.
std::vector<std::string> ListedProgramNumbers(const ExerciseTable& table);
