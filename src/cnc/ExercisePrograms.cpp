/*
 * Reads the motion program blocks of a configuration into a table keyed by program number, with
 * each block's source cut into lines. A later block with the same number replaces the earlier one.
 */
#include "cnc/ExercisePrograms.h"

#include "programs/list/ProgramBlocks.h"

#include <algorithm>

namespace {

std::vector<std::string> CutLines(std::string_view source)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = source.find('\n', start);
        std::string piece(
            source.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        // Every "\r" is removed, not just one before "\n": "A\r\n\nB\n" gives "A", "" and "B".
        std::erase(piece, '\r');
        if (end == std::string_view::npos) {
            if (!piece.empty()) {
                lines.push_back(std::move(piece));
            }
            return lines;
        }
        lines.push_back(std::move(piece));
        start = end + 1;
    }
}

} // namespace

ExerciseTable ReadExercisePrograms(std::string_view configuration)
{
    ExerciseTable table;
    for (const ProgramBlock& block : ParseProgramBlocks(configuration)) {
        table[static_cast<unsigned>(block.number)] = CutLines(block.source);
    }
    return table;
}

std::vector<std::string> ListedProgramNumbers(const ExerciseTable& table)
{
    std::vector<std::string> numbers;
    numbers.reserve(table.size());
    for (const auto& entry : table) {
        numbers.push_back(std::to_string(entry.first));
    }
    // Sorting as text turns 1, 2, 10 into "1", "10", "2", although the map holds them in number
    // order.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}
