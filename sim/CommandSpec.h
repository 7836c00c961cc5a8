// The declaration of one command of the controller's language: how a line is
// recognised, what happens to it while a buffer is open, what runs it and the
// line that documents it. Each area of the language (motion, variables,
// programs and buffers, I/O, laser, galvanometer, gathering, axes, the
// controller itself) declares its commands in a file of its own;
// CCommandTable puts them together.
//
// A line must be recognised by exactly one declaration. Recognisers look at
// the whole line, never at what other areas take, so the order in which the
// areas are listed cannot change what a command means; a line that two
// declarations recognise is refused rather than given to either.
#ifndef SIM_COMMANDSPEC_H
#define SIM_COMMANDSPEC_H

#include "sim/ControllerActions.h"
#include "sim/MotionModel.h"
#include "sim/SimIdentity.h"
#include "sim/SimState.h"

#include <string>
#include <string_view>

namespace sim {

inline constexpr std::string_view kUnrecognized = "Unrecognized command:";
inline constexpr std::string_view kAck = "OK";
inline constexpr std::string_view kRefused = "[ERR]";

// One command line as the recognisers and handlers see it.
struct CommandLine
{
    std::string_view text;  // trimmed, after any "&n" prefixes, letter case as sent
    std::string_view lower; // the same in lower case
    int coordSystem = 0;    // chosen by "&n" prefixes; 0 without one
    // The motor a motor command addresses: the number after "#", or the
    // selected motor when the line does not start with "#"; 0 when "#" is not
    // followed by a motor number.
    int motor = 0;
    bool explicitMotor = false;   // the line starts with "#<motor>"
    std::string_view motorAction; // lower, after "#<motor>" and blanks
};

// What a line does while a program or streamed buffer is open.
enum class InBuffer
{
    Runs,   // answers at once, so that pollers keep working during a download
    Stored, // a program line: kept in the buffer, not executed
};

struct CommandContext
{
    CSimState& state;
    const SimIdentity& identity;
    CMotionModel& motion;
    IControllerActions& controller;
};

struct CommandSpec
{
    std::string_view name;    // unique, "<area>.<command>"
    std::string_view syntax;  // as the documentation shows it
    std::string_view summary; // the reply or effect, one line
    InBuffer inBuffer;
    bool (*recognises)(const CommandLine& line);
    // False refuses the line.
    bool (*run)(CommandContext& context, const CommandLine& line, std::string& reply);
};

} // namespace sim

#endif
