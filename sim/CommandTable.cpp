/*
 * Gathers every area's declarations into one list, built once. It splits a line into "&n"
 * prefixes, a "#motor" part and the action that follows, then finds the declaration that
 * recognises the line by asking all of them. The same list produces the Markdown documentation and
 * answers NameOf for callers outside the interpreter.
 */
#include "sim/CommandTable.h"

#include "sim/AxisCommands.h"
#include "sim/CncCommands.h"
#include "sim/ControllerCommands.h"
#include "sim/GalvoCommands.h"
#include "sim/GatherCommands.h"
#include "sim/IoCommands.h"
#include "sim/LaserCommands.h"
#include "sim/MotionCommands.h"
#include "sim/NumberText.h"
#include "sim/ProgramCommands.h"
#include "sim/VariableCommands.h"

#include <vector>

namespace sim {
namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::vector<CommandSpec> Collect()
{
    std::vector<CommandSpec> all;
    // The order of areas only sets the row order of the documentation table, since Find consults
    // every declaration.
    for (auto area :
         {CControllerCommands::Declarations(), CMotionCommands::Declarations(), CAxisCommands::Declarations(),
          CVariableCommands::Declarations(), CProgramCommands::Declarations(), CIoCommands::Declarations(),
          CLaserCommands::Declarations(), CGalvoCommands::Declarations(), CGatherCommands::Declarations(),
          CCncCommands::Declarations()}) {
        all.insert(all.end(), area.begin(), area.end());
    }
    return all;
}

// A table cell: "|" would end the cell.
void AppendCell(std::string& out, std::string_view text)
{
    out += ' ';
    for (char c : text) {
        if (c == '|') {
            // A backslash before each "|" keeps it inside the Markdown cell.
            out += '\\';
        }
        out += c;
    }
    out += " |";
}

} // namespace

std::span<const CommandSpec> CCommandTable::All()
{
    // The function-local static is built on the first call and shared afterwards.
    static const std::vector<CommandSpec> all = Collect();
    return all;
}

bool CCommandTable::Split(std::string_view trimmed, std::string_view lower, int selectedMotor,
                          CommandLine& line)
{
    // The line is reset first, so no field from a previously split line survives.
    line = CommandLine{};
    // "&2" selects coordinate system 2; "&2#5->1000X" selects it and goes on.
    std::size_t pos = 0;
    // Prefixes may repeat and the last one wins: "&1 &2#5->1000X" selects system 2, and blanks
    // after each prefix are skipped.
    while (pos < lower.size() && lower[pos] == '&') {
        std::uint32_t number = 0;
        std::size_t used = 0;
        // A number above kMaxCoordSystems, a missing number or 0 makes the split fail.
        if (!TakeUnsigned(lower.substr(pos + 1), kMaxCoordSystems, number, used) || number < 1) {
            return false;
        }
        line.coordSystem = static_cast<int>(number);
        pos += 1 + used;
        while (pos < lower.size() && IsBlank(lower[pos])) {
            ++pos;
        }
    }
    line.text = trimmed.substr(pos);
    line.lower = lower.substr(pos);
    line.motorAction = line.lower;
    // A line that is only "&2" ends here with an empty action and the selected motor.
    if (line.lower.empty() || line.lower.front() != '#') {
        // A bare motor command addresses the selected motor ("#2" then "J+").
        line.motor = selectedMotor;
        return true;
    }
    std::uint32_t motor = 0;
    std::size_t used = 0;
    // In "#5 j+" the motor is 5 and the action is "j+". For "#" or "#0" the motor is 0 and the
    // action stays the whole lower-case line.
    if (TakeUnsigned(line.lower.substr(1), kMaxMotors, motor, used) && motor >= 1) {
        line.motor = static_cast<int>(motor);
        line.explicitMotor = true;
        line.motorAction = Trim(line.lower.substr(1 + used));
    } else {
        line.motor = 0;
    }
    return true;
}

CCommandTable::Lookup CCommandTable::Find(const CommandLine& line)
{
    Lookup lookup;
    for (const CommandSpec& spec : All()) {
        // The scan does not stop at the first match, so that a line taken by two declarations can
        // be counted and refused.
        if (spec.recognises(line)) {
            ++lookup.candidates;
            lookup.spec = &spec;
        }
    }
    // The count is kept even when spec is cleared, because the interpreter uses zero candidates to
    // decide that a line is program text.
    if (lookup.candidates != 1) {
        lookup.spec = nullptr;
    }
    return lookup;
}

std::string_view CCommandTable::NameOf(std::string_view command)
{
    std::string_view trimmed = Trim(command);
    std::string lower;
    ToLowerInto(trimmed, lower);
    CommandLine line;
    // An empty command or a bad "&n" prefix has no declaration.
    if (trimmed.empty() || !Split(trimmed, lower, 1, line)) {
        return {};
    }
    Lookup lookup = Find(line);
    return lookup.spec ? lookup.spec->name : std::string_view{};
}

void CCommandTable::AppendMarkdown(std::string& out)
{
    out += "| Command | Reply | In an open buffer |\n|---|---|---|\n";
    for (const CommandSpec& spec : All()) {
        out += '|';
        AppendCell(out, spec.syntax);
        AppendCell(out, spec.summary);
        AppendCell(out, spec.inBuffer == InBuffer::Runs ? "runs" : "stored");
        out += '\n';
    }
}

} // namespace sim
