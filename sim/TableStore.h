// Tables the controller keeps as data: galvanometer correction grids in the
// "T:D2" layout (numbers 1 to 8) and axis compensation tables (one per motor,
// "#<motor>T<count>,<spacing>" followed by <count> value lines). Both are kept
// as the text that was downloaded, normalised to "\n" line ends, and written
// back the same way into configurations and the saved state.
#ifndef SIM_TABLESTORE_H
#define SIM_TABLESTORE_H

#include <map>
#include <string>
#include <string_view>

namespace sim {

struct CompensationHeader
{
    int motor = 0;
    int count = 0;
    long long spacing = 0;
};

struct GridHeader
{
    int number = 0;
    int columns = 0;
    int rows = 0;
};

class CTableStore
{
public:
    static constexpr int kMaxGridTables = 8;
    static constexpr int kMaxGridPoints = 65 * 65;
    static constexpr int kMaxCompensationPoints = 5000;

    // "#3T3,10000" (letter case free). False for anything else.
    static bool ParseCompensationHeader(std::string_view line, CompensationHeader& header);
    // A line holding "T:D2" followed by at least three comma-separated whole
    // numbers: table number, columns, rows. False when there is no "T:D2".
    static bool IsGridHeader(std::string_view line);
    static bool ParseGridHeader(std::string_view line, GridHeader& header);
    // A line of whole numbers separated by commas (blanks and signs allowed).
    static bool IsValueLine(std::string_view line);
    // "[X]" or "[Y]".
    static bool IsGridMarker(std::string_view line);

    // Stores a complete table given as the text of its lines (header first).
    // The error text says why a table was refused.
    bool StoreCompensation(std::string_view block, std::string& error);
    bool StoreGrid(std::string_view block, std::string& error);

    void AppendCompensationTables(std::string& out) const;
    // The stored grid of one table; false when there is none.
    bool AppendGridTable(std::string& out, int number) const;
    void RemoveGrid(int number) { m_grids.erase(number); }
    bool HasGridTables() const { return !m_grids.empty(); }
    bool HasCompensationTables() const { return !m_compensation.empty(); }
    void Clear();

private:
    static std::string Join(std::string_view block);

    std::map<int, std::string> m_compensation;
    std::map<int, std::string> m_grids;
};

} // namespace sim

#endif
