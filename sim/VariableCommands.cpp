#include "sim/VariableCommands.h"

#include "sim/MotorSetup.h"
#include "sim/NumberText.h"

#include <cstdint>

namespace sim {
namespace {

// Motor status that the M variables M{m}01, M{m}02, M{m}03 and M{m}05 report.
enum class StatusItem
{
    None,
    PositiveLimit,
    NegativeLimit,
    HomeComplete,
    InPosition,
};

// Splits an M number into its hundreds (the motor) and its last two digits (the item), so M102
// gives motor 1 and NegativeLimit. A motor outside 1..kMaxMotors, or an item of 4 or above 5,
// gives None, so M5000 and up (motor 50 and more) never count as status. motor is written whenever
// the letter is M, even when the result is None.
StatusItem StatusItemOf(VarName name, int& motor)
{
    if (name.letter != 'M') {
        return StatusItem::None;
    }
    motor = static_cast<int>(name.number / 100);
    if (motor < 1 || motor > kMaxMotors) {
        return StatusItem::None;
    }
    switch (name.number % 100) {
    case 1:
        return StatusItem::PositiveLimit;
    case 2:
        return StatusItem::NegativeLimit;
    case 3:
        return StatusItem::HomeComplete;
    case 5:
        return StatusItem::InPosition;
    default:
        return StatusItem::None;
    }
}

// The general I/O bits as M variables: M5000 + n is general input n
// (0..15), M6000 + n general output n (0..23), as the parameter database
// describes them.
constexpr std::uint32_t kGeneralInputVars = 5000;
constexpr std::uint32_t kGeneralInputBits = 16;
constexpr std::uint32_t kGeneralOutputVars = 6000;
constexpr std::uint32_t kGeneralOutputBits = 24;

// M6003 maps to GeneralOut bit 3 and M5015 to GeneralIn bit 15. M5016 and M6024 fall outside both
// ranges and return false, leaving word and bit untouched.
bool GeneralIoBitOf(VarName name, IoWord& word, std::uint32_t& bit)
{
    if (name.letter != 'M') {
        return false;
    }
    if (name.number >= kGeneralInputVars && name.number < kGeneralInputVars + kGeneralInputBits) {
        word = IoWord::GeneralIn;
        bit = name.number - kGeneralInputVars;
        return true;
    }
    if (name.number >= kGeneralOutputVars && name.number < kGeneralOutputVars + kGeneralOutputBits) {
        word = IoWord::GeneralOut;
        bit = name.number - kGeneralOutputVars;
        return true;
    }
    return false;
}

// The variable name at the start of the line and what follows it.
bool SplitVariable(const CommandLine& line, VarName& name, std::string_view& rest)
{
    std::size_t used = 0;
    // used is the name's length, so rest is whatever follows the name, trimmed: for i316=7 that is
    // =7.
    if (!TakeVarName(line.lower, name, used)) {
        return false;
    }
    rest = Trim(line.lower.substr(used));
    return true;
}

bool IsRead(const CommandLine& line)
{
    VarName name;
    std::string_view rest;
    // A line is a read only when nothing follows the name, and an assignment only when the rest
    // begins with =, so the two matchers never accept the same line.
    return SplitVariable(line, name, rest) && rest.empty();
}

bool IsAssignment(const CommandLine& line)
{
    VarName name;
    std::string_view rest;
    return SplitVariable(line, name, rest) && StartsWith(rest, "=");
}

bool ReadMotorStatus(CommandContext& context, VarName name, double& value)
{
    int number = 0;
    StatusItem item = StatusItemOf(name, number);
    if (item == StatusItem::None) {
        return false;
    }
    // The lambda returns the flag for the chosen item. The false after the switch covers None,
    // which the check above has already turned away.
    bool flag = context.motion.With([&](const CMotionModel::Motors& motors) {
        const CSimMotor& motor = motors[static_cast<std::size_t>(number)];
        switch (item) {
        case StatusItem::PositiveLimit:
            return motor.PositiveLimit();
        case StatusItem::NegativeLimit:
            return motor.NegativeLimit();
        case StatusItem::HomeComplete:
            return motor.HomeComplete();
        case StatusItem::InPosition:
            return motor.InPosition();
        case StatusItem::None:
            break;
        }
        return false;
    });
    value = flag ? 1 : 0;
    return true;
}

bool RunRead(CommandContext& context, const CommandLine& line, std::string& reply)
{
    VarName name;
    std::string_view rest;
    // The result is not checked because kCommands pairs this runner with IsRead, which makes the
    // same split.
    SplitVariable(line, name, rest);
    IoWord ioWord = IoWord::GeneralIn;
    std::uint32_t ioBit = 0;
    double value = 0;
    if (GeneralIoBitOf(name, ioWord, ioBit)) {
        // Shifts the I/O word down and keeps one bit, so the reply is 0 or 1: bit 3 of word 0b1010
        // gives 1.
        value = (context.state.io.Read(ioWord) >> ioBit) & 1u;
    } else if (!ReadMotorStatus(context, name, value)) {
        // A name that is neither I/O nor status comes from the store, which falls back to the
        // factory default when the name was never set.
        value = context.state.variables.Get(name);
    }
    AppendNumber(reply, value);
    return true;
}

bool RunAssignment(CommandContext& context, const CommandLine& line, std::string&)
{
    VarName name;
    std::string_view rest;
    SplitVariable(line, name, rest);
    double value = 0;
    // A rest that ParseAssignment rejects makes the command fail before anything changes.
    if (!ParseAssignment(rest, value)) {
        return false;
    }
    IoWord ioWord = IoWord::GeneralIn;
    std::uint32_t ioBit = 0;
    if (GeneralIoBitOf(name, ioWord, ioBit)) {
        // Outputs switch; inputs follow their wiring and ignore assignments.
        if (ioWord == IoWord::GeneralOut) {
            // Read-modify-write of the output word: M6003=1 on word 0 writes 8, and M6003=0 on
            // word 12 writes 4. Any nonzero value counts as on.
            const std::uint32_t mask = 1u << ioBit;
            const std::uint32_t word = context.state.io.Read(ioWord);
            context.state.io.Write(ioWord, value != 0 ? (word | mask) : (word & ~mask));
        }
        // Returns true for inputs too, so assigning an input is accepted but changes nothing.
        return true;
    }
    int motor = 0;
    // Status variables follow the motor; assignments to them have no effect.
    if (StatusItemOf(name, motor) == StatusItem::None) {
        context.state.variables.Set(name, value);
        // The value is stored before the motor is configured, so configuration sees it. The
        // hundreds name the motor: I316=7 configures motor 3.
        if (name.letter == 'I') {
            CMotorSetup::ConfigureMotor(context.state, context.motion, static_cast<int>(name.number / 100));
        }
    }
    return true;
}

// Each row gives the command name, example lines, the reply, its InBuffer mode, the matcher and
// the runner.
constexpr CommandSpec kCommands[] = {
    {"variable.read", "`I316`, `M102`, `P1`, `Q7`",
     "the value: whole values as integers (`7`), others shortest exact (`0.5`)", InBuffer::Runs, IsRead,
     RunRead},
    {"variable.assign", "`I316=7`, `I5184=50.0000`", "empty", InBuffer::Stored, IsAssignment, RunAssignment},
};

} // namespace

std::span<const CommandSpec> CVariableCommands::Declarations()
{
    // The array is static, so the returned span stays valid for the whole program.
    return kCommands;
}

} // namespace sim
