/*
 * Handles SGCP. With only a table number it reports that table's correction parameters. With
 * parameters it updates the table through the state's galvanometer correction and then removes
 * that table's correction grid.
 */
#include "sim/GalvoCommands.h"

#include "sim/NumberText.h"

#include <cstdint>

namespace sim {
namespace {

bool RunCorrection(CommandContext& context, const CommandLine& line, std::string& reply)
{
    // substr(4) skips "sgcp", and the table number follows. For example, "sgcp 2 knx1.2" gives
    // table 2 with the parameters "knx1.2".
    std::string_view rest = Trim(line.lower.substr(4));
    std::uint32_t table = 0;
    std::size_t used = 0;
    if (!TakeUnsigned(rest, CGalvoCorrection::kTables, table, used) ||
        !CGalvoCorrection::IsValidTable(static_cast<int>(table))) {
        return false;
    }
    std::string_view parameters = rest.substr(used);
    // A number followed directly by other text, such as "sgcp 2x", does not match this command.
    if (!parameters.empty() && parameters.front() != ' ' && parameters.front() != '\t') {
        return false;
    }
    parameters = Trim(parameters);
    if (parameters.empty()) {
        context.state.galvo.AppendReport(reply, static_cast<int>(table));
        return true;
    }
    std::string outOfRange;
    if (!context.state.galvo.Set(static_cast<int>(table), parameters, &outOfRange)) {
        // A failed Set without a range message means an unknown key or a bad number, so the line
        // is not this command. A value out of range becomes a refused reply that carries the
        // message.
        if (outOfRange.empty()) {
            return false;
        }
        reply = std::string(kRefused) + " " + outOfRange;
        return true;
    }
    // The controller computes the table's correction grid from the new set.
    context.state.tables.RemoveGrid(static_cast<int>(table));
    reply = kAck;
    return true;
}

constexpr CommandSpec kCommands[] = {
    {"galvo.correction", "`SGCP n` / `SGCP n BSX.. ...`",
     "`CT2D3 Paras:BSX50 BSY50 LF50 KNX1 ... SWT0 RVX0 RVY0` / `OK`, or `[ERR] KNX(1.6) is out of bound! "
     "Range:[0.5,1.5]` for a value outside its range",
     InBuffer::Runs, [](const CommandLine& line) { return StartsWith(line.lower, "sgcp"); }, RunCorrection},
};

} // namespace

std::span<const CommandSpec> CGalvoCommands::Declarations()
{
    return kCommands;
}

} // namespace sim
