// The controller's command language: one command line in, one reply text out.
// The commands are declared by area (see CommandSpec.h and CCommandTable);
// this class finds the declaration of a line and runs it, or stores the line
// in the open buffer. "save", "Reset" and "dbg clear" concern the whole
// controller and ask it through IControllerActions.
//
// Conventions:
// - Commands ignore letter case and surrounding blanks, except that "PR" in
//   capitals is the buffer state query and "pr" in any other case asks which
//   program runs.
// - Commands that report nothing answer "OK"; variable assignments answer
//   with an empty text; refused commands answer "Unrecognized command:"
//   followed by the command as it came.
// - While a buffer is open, a line is stored in it (answer "OK", or "[ERR]"
//   when the line is refused) unless its declaration says it runs: queries,
//   I/O, axis definitions and the buffer commands still run, so pollers keep
//   working while a program is downloaded, and motion lines ("#1J+", "a")
//   become program lines instead of moving the motors. Lines that no
//   declaration takes are program text (G code and the like) and are stored
//   too, except on-line forms ("#...", "&...", "*...", "^...") that nothing
//   takes, which are refused as outside a buffer.
#ifndef SIM_COMMANDINTERPRETER_H
#define SIM_COMMANDINTERPRETER_H

#include "sim/CommandSpec.h"

#include <string>
#include <string_view>

namespace sim {

class CCommandInterpreter
{
public:
    static constexpr std::size_t kMaxCommandLength = 1024;
    // Longer commands are echoed only this far in the refusal.
    static constexpr std::size_t kMaxEcho = 512;

    CCommandInterpreter(CSimState& state, const SimIdentity& identity, CMotionModel& motion,
                        IControllerActions& controller);

    // Hands the motor its settings from the variables and axis definitions;
    // runs after every change of them, and for all motors after a restart.
    void ConfigureMotor(int motor);
    void ConfigureAllMotors();

    // Reentrant: "Reset" applies the saved state through Execute.
    void Execute(std::string_view command, std::string& reply);
    // True for replies that mean the command was not accepted.
    static bool IsFailureReply(std::string_view reply);
    static void AppendUnrecognized(std::string& reply, std::string_view command);

private:
    // Runs the line's command; false refuses it.
    bool Run(const CommandSpec& spec, const CommandLine& line, std::string& reply);
    // The galvanometer buffer runs its lines as they arrive.
    void DrawGalvoLine(std::string_view line);

    CommandContext m_context;
    std::string m_lower; // reused for every command that is not run from within another
};

} // namespace sim

#endif
