/*
 * Writes the controller's state as a text of commands, in a fixed section order: a header line,
 * variables, axis definitions, galvanometer correction parameters, compensation tables, motion
 * programs and galvanometer grids. With the Changed selection only variables that differ from
 * their defaults, and galvanometer tables that are not at their defaults, are written. With All,
 * the documented variables and every galvanometer table are added.
 */
#include "sim/ConfigWriter.h"

#include "sim/GalvoGrid.h"
#include "sim/NumberText.h"
#include "sim/VariableDefaults.h"

#include <algorithm>
#include <vector>

namespace sim {
namespace {

int LetterOrder(char letter)
{
    // Variables sort by letter group first (I, then M, then P, then any other letter) and then by
    // number, so I100 comes before M1 and M1 before P0.
    switch (letter) {
    case 'I':
        return 0;
    case 'M':
        return 1;
    case 'P':
        return 2;
    default:
        return 3;
    }
}

bool NameLess(VarName a, VarName b)
{
    int orderA = LetterOrder(a.letter);
    int orderB = LetterOrder(b.letter);
    return orderA != orderB ? orderA < orderB : a.number < b.number;
}

std::vector<VarName> SelectVariables(const CSimState& state, const SimIdentity& identity,
                                     VariableSelection selection)
{
    std::vector<VarName> names;
    // Only variables that hold a stored entry are seen here; under Changed they keep the order of
    // SortedEntries.
    for (const auto& [name, value] : state.variables.SortedEntries()) {
        if (selection == VariableSelection::All || value != DefaultValue(name)) {
            names.push_back(name);
        }
    }
    // Under All the documented names are merged in, then sorted and made unique, so a name that is
    // both stored and documented is written once.
    if (selection == VariableSelection::All) {
        auto documented = DocumentedVariables(identity.motors);
        names.insert(names.end(), documented.begin(), documented.end());
        std::sort(names.begin(), names.end(), NameLess);
        names.erase(std::unique(names.begin(), names.end()), names.end());
    }
    return names;
}

void WriteVariables(std::string& out, const CSimState& state, const std::vector<VarName>& names)
{
    if (names.empty()) {
        return;
    }
    out += "; variables\n";
    for (VarName name : names) {
        AppendVarName(out, name);
        out += '=';
        AppendNumber(out, state.variables.Get(name));
        out += '\n';
    }
}

void WriteAxes(std::string& out, const CSimState& state, const SimIdentity& identity)
{
    out += "; axis definitions\n";
    // Undefined motors are listed as far as a fresh controller could hold a definition.
    int lastMotor = std::max(identity.motors, CAxisTable::kFactoryMotors);
    for (int coordSystem = 1; coordSystem <= kMaxCoordSystems; ++coordSystem) {
        bool selected = false;
        for (int motor = 1; motor <= kMaxMotors; ++motor) {
            const auto& definition = state.axes.Get(motor);
            if (!definition || definition->coordSystem != coordSystem) {
                continue;
            }
            // Each "&n" line is written once, before the first motor of that system; systems
            // without motors get no line.
            if (!selected) {
                out += '&' + std::to_string(coordSystem) + '\n';
                selected = true;
            }
            out += '#' + std::to_string(motor) + "->";
            CAxisTable::AppendScale(out, *definition);
            out += '\n';
            lastMotor = std::max(lastMotor, motor);
        }
    }
    // Each undefined motor up to lastMotor is written as "#n->0", after all the defined ones.
    for (int motor = 1; motor <= lastMotor; ++motor) {
        if (!state.axes.Get(motor)) {
            out += '#' + std::to_string(motor) + "->0\n";
        }
    }
    // The final "&1" selects coordinate system 1 again after the per-system "&n" lines.
    out += "&1\n";
}

void WriteGalvoCorrection(std::string& out, const CSimState& state, VariableSelection selection)
{
    bool titled = false;
    for (int table = 1; table <= CGalvoCorrection::kTables; ++table) {
        // The heading is written only when at least one table is written.
        if (selection == VariableSelection::Changed && state.galvo.IsDefault(table)) {
            continue;
        }
        if (!titled) {
            out += "; galvanometer correction parameters\n";
            titled = true;
        }
        state.galvo.AppendCommand(out, table);
        out += '\n';
    }
}

// A downloaded grid as it came; otherwise the grid of the table's parameter
// set, when the set is listed.
void WriteGalvoGrids(std::string& out, const CSimState& state, VariableSelection selection)
{
    std::string grids;
    for (int table = 1; table <= CGalvoCorrection::kTables; ++table) {
        // A downloaded grid is written as it came, and AppendGridTable returning true skips the
        // grid computed from parameters for that table.
        if (state.tables.AppendGridTable(grids, table)) {
            continue;
        }
        if (selection == VariableSelection::All || !state.galvo.IsDefault(table)) {
            AppendGalvoGrid(grids, table, state.galvo.TableValues(table));
        }
    }
    // The grids are built in their own string first, so the heading is written only when a grid
    // exists and comes before them.
    if (!grids.empty()) {
        out += "; galvanometer correction tables\n";
        out += grids;
    }
}

void WritePrograms(std::string& out, const CSimState& state)
{
    const auto& programs = state.buffers.Programs();
    if (programs.empty()) {
        return;
    }
    out += "; motion programs\n";
    for (const auto& [number, lines] : programs) {
        out += "open prog " + std::to_string(number) + '\n';
        for (const auto& line : lines) {
            out += line;
            out += '\n';
        }
        out += "close\n";
    }
}

} // namespace

std::string WriteConfiguration(const CSimState& state, const SimIdentity& identity,
                               VariableSelection selection)
{
    std::string out;
    // With firmware 12, kind "S" and 4 motors, the header reads "; VEK configuration, firmware
    // VEK:12 S, 4 motors".
    out += "; VEK configuration, firmware VEK:" + std::to_string(identity.firmware) + " " + identity.kind +
           ", " + std::to_string(identity.motors) + " motors\n";
    WriteVariables(out, state, SelectVariables(state, identity, selection));
    WriteAxes(out, state, identity);
    WriteGalvoCorrection(out, state, selection);
    // The compensation section and its heading appear only when the table store holds compensation
    // tables.
    if (state.tables.HasCompensationTables()) {
        out += "; compensation tables\n";
        state.tables.AppendCompensationTables(out);
    }
    WritePrograms(out, state);
    WriteGalvoGrids(out, state, selection);
    return out;
}

} // namespace sim
