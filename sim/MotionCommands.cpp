/*
 * Builds the motor command table that Declarations hands out: each entry pairs a name, syntax and
 * reply text with its buffer behaviour, a matcher on the parsed line and a handler. Handlers reach
 * one motor through WithMotor, which indexes the motor array by line.motor and runs a short lambda
 * under the motion model's lock. Readings come back by value, and all reply text is formatted
 * after the lock is released. A handler that succeeds on a motion command answers kAck through
 * Acknowledge. A handler that returns false leaves the motor, the selection and the reply
 * untouched.
 */
#include "sim/MotionCommands.h"

#include "sim/NumberText.h"

#include <cmath>
#include <cstdint>

namespace sim {
namespace {

// Firmware up to this date reports a closed loop with bit 3 clear.
constexpr int kLastInvertedLoopBitFirmware = 20180703;

// Pairs a word of the SIMFAULT syntax with the status bit it raises.
struct FaultName
{
    std::string_view name;
    std::uint32_t bit;
};

// The order here fixes both the words ParseFaults accepts and the order of names in a fault
// query's reply.
constexpr FaultName kFaultNames[] = {
    {"alarm", status_bit::kActuatorAlarm},
    {"fatal", status_bit::kFatalFollowingError},
    {"warning", status_bit::kInPositionWarning},
};

// Motor 0 means the line named no motor, and slot 0 of the motor array is unused, so both matchers
// reject it.
bool IsMotorAction(const CommandLine& line, std::string_view action)
{
    return line.motor != 0 && line.motorAction == action;
}

bool HasMotorPrefix(const CommandLine& line, std::string_view prefix)
{
    return line.motor != 0 && StartsWith(line.motorAction, prefix);
}

// Runs `action(motor)` on the line's motor under the motion model's lock.
template <typename Action> auto WithMotor(CommandContext& context, const CommandLine& line, Action&& action)
{
    return context.motion.With(
        [&](CMotionModel::Motors& motors) { return action(motors[static_cast<std::size_t>(line.motor)]); });
}

// Records the line's motor as the selected one, so a later command without #n addresses it, then
// answers kAck.
bool Acknowledge(CommandContext& context, const CommandLine& line, std::string& reply)
{
    context.state.selectedMotor = line.motor;
    reply = kAck;
    return true;
}

bool RunSelect(CommandContext& context, const CommandLine& line, std::string& reply)
{
    return Acknowledge(context, line, reply);
}

struct MotorReadings
{
    double position = 0;
    double velocity = 0;
    std::uint32_t status = 0;
};

// Activation comes from the motor's Ix00 variable (motor 3 reads I300) and the loop-bit polarity
// from the firmware date, both read before the motion lock is taken. The three values are then
// copied out in one locked call, so no servo period falls between them.
MotorReadings ReadMotor(CommandContext& context, const CommandLine& line)
{
    const bool activated =
        context.state.variables.Get(VarName{'I', static_cast<std::uint32_t>(line.motor) * 100}) != 0;
    const bool inverted = context.identity.firmware <= kLastInvertedLoopBitFirmware;
    return WithMotor(context, line, [&](const CSimMotor& motor) {
        return MotorReadings{motor.Position(), motor.Velocity(), motor.StatusWord(activated, inverted)};
    });
}

bool RunPosition(CommandContext& context, const CommandLine& line, std::string& reply)
{
    // Rounded to 1/10000 count, so 1.23456 is sent as 1.2346.
    AppendNumber(reply, Rounded(ReadMotor(context, line).position, 1e4));
    return true;
}

bool RunVelocity(CommandContext& context, const CommandLine& line, std::string& reply)
{
    AppendNumber(reply, Rounded(ReadMotor(context, line).velocity, 1e3));
    return true;
}

bool RunStatus(CommandContext& context, const CommandLine& line, std::string& reply)
{
    reply += std::to_string(ReadMotor(context, line).status);
    return true;
}

// Maps the text after J to one motor call: a bare = stops like /, =p moves to p, :d goes through
// MoveBy, and ^d adds d to the actual position, so J^-50 at position 200 moves to 150. The bare =
// is tested first because an empty number fails to parse and would reject the line. Empty or
// unknown text returns false without touching the motor.
bool Jog(CSimMotor& motor, std::string_view rest)
{
    double value = 0;
    if (rest.empty()) {
        return false;
    }
    if (rest == "+") {
        motor.Jog(1);
    } else if (rest == "-") {
        motor.Jog(-1);
    } else if (rest == "/" || rest == "=") {
        motor.Stop();
    } else if (rest.front() == '=' && ParseNumber(rest.substr(1), value)) {
        motor.MoveTo(value);
    } else if (rest.front() == ':' && ParseNumber(rest.substr(1), value)) {
        motor.MoveBy(value);
    } else if (rest.front() == '^' && ParseNumber(rest.substr(1), value)) {
        motor.MoveTo(motor.Position() + value); // from the actual position
    } else {
        return false;
    }
    return true;
}

bool RunJog(CommandContext& context, const CommandLine& line, std::string& reply)
{
    // The matcher guaranteed a leading j, so substr(1) leaves the jog argument; a rejected
    // argument returns before Acknowledge and keeps the selected motor.
    std::string_view rest = Trim(line.motorAction.substr(1));
    if (!WithMotor(context, line, [rest](CSimMotor& motor) { return Jog(motor, rest); })) {
        return false;
    }
    return Acknowledge(context, line, reply);
}

bool RunKill(CommandContext& context, const CommandLine& line, std::string& reply)
{
    // The kill acts on one motor but aborts the program as a whole.
    WithMotor(context, line, [](CSimMotor& motor) { motor.Kill(); });
    context.state.program.Abort();
    return Acknowledge(context, line, reply);
}

bool RunHome(CommandContext& context, const CommandLine& line, std::string& reply)
{
    WithMotor(context, line, [](CSimMotor& motor) { motor.Home(); });
    return Acknowledge(context, line, reply);
}

bool IsSetPosition(const CommandLine& line)
{
    return IsMotorAction(line, "hmz") || HasMotorPrefix(line, "hmp");
}

// hmz sets 0; otherwise the text after hmp must be =p, so hmp=250 sets 250 while hmp alone or hmpx
// fails.
bool RunSetPosition(CommandContext& context, const CommandLine& line, std::string& reply)
{
    double position = 0;
    if (line.motorAction != "hmz" && !ParseAssignment(line.motorAction.substr(3), position)) {
        return false;
    }
    WithMotor(context, line, [position](CSimMotor& motor) { motor.SetPosition(position); });
    return Acknowledge(context, line, reply);
}

// Every motor stops inside one locked call, so the servo loop never sees some stopped and others
// still moving; the selected motor stays as it was.
bool RunAbort(CommandContext& context, const CommandLine&, std::string& reply)
{
    context.motion.With([](CMotionModel::Motors& motors) {
        for (auto& motor : motors) {
            motor.Stop();
        }
    });
    context.state.program.Abort();
    reply = kAck;
    return true;
}

// "off" or a number, for a switch place.
bool ParseSwitchPlace(std::string_view text, double off, double& value)
{
    text = Trim(text);
    if (text == "off") {
        value = off;
        return true;
    }
    return ParseNumber(text, value);
}

// Prints a non-finite place as off, the word ParseSwitchPlace reads back.
void AppendSwitchPlace(std::string& out, double value)
{
    if (std::isfinite(value)) {
        AppendNumber(out, value);
    } else {
        out += "off";
    }
}

// Splits neg,pos,home at the first two commas: for -50000,450000,-10000 first is 6 and second 13.
// A missing second comma fails, a third comma leaves home unparseable, and the limits must satisfy
// neg < pos. Fields are written as they parse, so travel means something only when true is
// returned.
bool ParseTravel(std::string_view rest, TravelSettings& travel)
{
    auto first = rest.find(',');
    auto second = first == std::string_view::npos ? first : rest.find(',', first + 1);
    if (second == std::string_view::npos) {
        return false;
    }
    return ParseSwitchPlace(rest.substr(0, first), -TravelSettings::kNone, travel.negativeLimit) &&
           ParseSwitchPlace(rest.substr(first + 1, second - first - 1), TravelSettings::kNone,
                            travel.positiveLimit) &&
           ParseSwitchPlace(rest.substr(second + 1), TravelSettings::kNone, travel.homeSwitch) &&
           travel.negativeLimit < travel.positiveLimit;
}

bool RunTravel(CommandContext& context, const CommandLine& line, std::string& reply)
{
    // After the 7 letters of simaxis, nothing means a query and anything else must start with =.
    std::string_view rest = Trim(line.motorAction.substr(std::string_view("simaxis").size()));
    if (rest.empty()) {
        TravelSettings travel =
            WithMotor(context, line, [](const CSimMotor& motor) { return motor.Travel(); });
        // The query appends to reply, so reply is expected to arrive empty.
        AppendSwitchPlace(reply, travel.negativeLimit);
        reply += ',';
        AppendSwitchPlace(reply, travel.positiveLimit);
        reply += ',';
        AppendSwitchPlace(reply, travel.homeSwitch);
        return true;
    }
    TravelSettings travel;
    if (rest.front() != '=' || !ParseTravel(rest.substr(1), travel)) {
        return false;
    }
    // Sets only this motor, unlike CMotionModel::SetTravel, which sets every motor and the
    // default.
    WithMotor(context, line, [&travel](CSimMotor& motor) { motor.SetTravel(travel); });
    reply = kAck;
    return true;
}

// none clears every fault; otherwise each comma-separated word must be a name from kFaultNames.
// The names' bits are OR'd, so alarm,warning raises two faults and alarm,alarm raises one. An
// empty word, as in alarm, or an empty text, fails.
bool ParseFaults(std::string_view text, std::uint32_t& faults)
{
    faults = 0;
    if (Trim(text) == "none") {
        return true;
    }
    while (true) {
        auto comma = text.find(',');
        std::string_view word = Trim(text.substr(0, comma));
        bool known = false;
        for (const FaultName& fault : kFaultNames) {
            if (word == fault.name) {
                faults |= fault.bit;
                known = true;
            }
        }
        if (!known) {
            return false;
        }
        if (comma == std::string_view::npos) {
            return true;
        }
        text.remove_prefix(comma + 1);
    }
}

// The query joins raised names in table order: alarm and warning give alarm,warning, and no bits
// give none. Both tests on reply.empty() need reply to arrive empty. A set replaces all of the
// motor's faults with the parsed ones.
bool RunFaults(CommandContext& context, const CommandLine& line, std::string& reply)
{
    std::string_view rest = Trim(line.motorAction.substr(std::string_view("simfault").size()));
    if (rest.empty()) {
        std::uint32_t faults =
            WithMotor(context, line, [](const CSimMotor& motor) { return motor.Faults(); });
        for (const FaultName& fault : kFaultNames) {
            if ((faults & fault.bit) != 0) {
                reply += reply.empty() ? "" : ",";
                reply += fault.name;
            }
        }
        if (reply.empty()) {
            reply = "none";
        }
        return true;
    }
    std::uint32_t faults = 0;
    if (rest.front() != '=' || !ParseFaults(rest.substr(1), faults)) {
        return false;
    }
    WithMotor(context, line, [faults](CSimMotor& motor) { motor.SetFaults(faults); });
    reply = kAck;
    return true;
}

// Queries match an exact action and commands with arguments match a prefix; select matches only an
// explicit #n with no action, and abort only the bare line a, which names no motor.
constexpr CommandSpec kCommands[] = {
    {"motion.select", "`#n`", "`OK`; later motor commands without `#n` address motor n", InBuffer::Stored,
     [](const CommandLine& line) { return line.explicitMotor && line.motorAction.empty(); }, RunSelect},
    {"motion.position", "`#nP`", "actual position in counts to 1/10000 (`10000`, `-0.9248`)", InBuffer::Runs,
     [](const CommandLine& line) { return IsMotorAction(line, "p"); }, RunPosition},
    {"motion.velocity", "`#nV`", "actual velocity in counts/s to 1/1000", InBuffer::Runs,
     [](const CommandLine& line) { return IsMotorAction(line, "v"); }, RunVelocity},
    {"motion.status", "`#nMS`", "status word (`2168` at rest; see Motion)", InBuffer::Runs,
     [](const CommandLine& line) { return IsMotorAction(line, "ms"); }, RunStatus},
    {"motion.jog", "`#nJ+`, `J-`, `J/`, `J=`, `J=p`, `J:d`, `J^d`",
     "`OK`; the motion runs on the servo loop (see Motion)", InBuffer::Stored,
     [](const CommandLine& line) { return HasMotorPrefix(line, "j"); }, RunJog},
    {"motion.kill", "`#nK`", "`OK`; opens the loop where the motor stands; aborts the running program",
     InBuffer::Stored, [](const CommandLine& line) { return IsMotorAction(line, "k"); }, RunKill},
    {"motion.home", "`#nHM`", "`OK`; runs the home search", InBuffer::Stored,
     [](const CommandLine& line) { return IsMotorAction(line, "hm"); }, RunHome},
    {"motion.set-position", "`#nHMZ`, `#nHMP=p`", "`OK`; the commanded place becomes 0 or p, home complete",
     InBuffer::Stored, IsSetPosition, RunSetPosition},
    {"motion.abort", "`a`", "`OK`; stops every motor with its deceleration; aborts the running program",
     InBuffer::Stored, [](const CommandLine& line) { return line.lower == "a"; }, RunAbort},
    {"motion.travel", "`#nSIMAXIS`, `#nSIMAXIS=neg,pos,home`",
     "`-50000,450000,-10000` / `OK`: the motor's limits and home switch in counts, each a number or `off` "
     "(simulator only)",
     InBuffer::Runs, [](const CommandLine& line) { return HasMotorPrefix(line, "simaxis"); }, RunTravel},
    {"motion.faults", "`#nSIMFAULT`, `#nSIMFAULT=alarm,fatal,warning`, `#nSIMFAULT=none`",
     "`none` or the raised faults / `OK`: drive alarm, fatal following error, in-position warning "
     "(simulator only; see Motion)",
     InBuffer::Runs, [](const CommandLine& line) { return HasMotorPrefix(line, "simfault"); }, RunFaults},
};

} // namespace

// The span views a namespace-scope constant table, so it stays valid for the program's life.
std::span<const CommandSpec> CMotionCommands::Declarations()
{
    return kCommands;
}

} // namespace sim
