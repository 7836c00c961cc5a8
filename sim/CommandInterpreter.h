// The controller's command language: one command line in, one reply text out.
// "save", "Reset" and "dbg clear" concern the whole controller and are
// handled by CSimController before a line reaches this class.
//
// Conventions:
// - Commands ignore letter case and surrounding blanks, except that "PR" in
//   capitals is the buffer state query and "pr" in any other case asks which
//   program runs.
// - Commands that report nothing answer "OK"; variable assignments answer
//   with an empty text; refused commands answer "Unrecognized command:"
//   followed by the command as it came.
// - While a buffer is open, lines are stored in it (answer "OK", or "[ERR]"
//   when the line is refused) except on-line commands, which still execute:
//   "#..." motor commands, "&n", "*..." I/O, "^PRT_n;", PR, pr, ver, pgm,
//   GMBUFCNT, laser, CSDn, cspn, SGCP, a, r, rl, prog del, and the buffer
//   commands.
//   So pollers keep working while a program is streamed, and variable
//   assignments and G/M code lines land in the buffer.
#ifndef SIM_COMMANDINTERPRETER_H
#define SIM_COMMANDINTERPRETER_H

#include "sim/MotionModel.h"
#include "sim/SimIdentity.h"
#include "sim/SimState.h"

#include <string>
#include <string_view>

namespace sim {

inline constexpr std::string_view kUnrecognized = "Unrecognized command:";
inline constexpr std::string_view kAck = "OK";
inline constexpr std::string_view kRefused = "[ERR]";

class CCommandInterpreter
{
public:
    static constexpr std::size_t kMaxCommandLength = 1024;
    // Longer commands are echoed only this far in the refusal.
    static constexpr std::size_t kMaxEcho = 512;

    CCommandInterpreter(CSimState& state, const SimIdentity& identity, CMotionModel& motion);

    // Hands the motor its settings from the variables and axis definitions;
    // runs after every change of them, and for all motors after a restart.
    void ConfigureMotor(int motor);
    void ConfigureAllMotors();

    void Execute(std::string_view command, std::string& reply);
    // True for replies that mean the command was not accepted.
    static bool IsFailureReply(std::string_view reply);
    static void AppendUnrecognized(std::string& reply, std::string_view command);

private:
    bool ExecuteBufferControl(std::string_view lower, std::string& reply);
    static bool IsOnlineWhileBuffering(std::string_view lower);
    bool ExecuteOnline(std::string_view command, std::string_view lower, std::string& reply);
    bool ExecuteKeyword(std::string_view lower, std::string& reply);
    bool ExecuteHash(std::string_view lower, std::string& reply);
    bool ExecuteCoordSystemPrefix(std::string_view command, std::string_view lower, std::string& reply);
    bool ExecuteIo(std::string_view lower, std::string& reply);
    bool ExecutePrt(std::string_view lower, std::string& reply);
    bool ExecuteVariable(std::string_view lower, std::string& reply);
    bool ExecuteMotor(int motor, std::string_view rest, std::string& reply);
    bool ExecuteAxisDefinition(int motor, std::string_view definition, std::string& reply);
    bool ExecuteMotorAction(int motor, std::string_view rest);
    bool ExecuteJog(CSimMotor& motor, std::string_view rest);
    bool ExecuteTravel(int motor, std::string_view rest, std::string& reply);
    MotorSettings SettingsFromVariables(int motor) const;
    double CountsPerUnit(int motor) const;
    bool ExecuteGalvoCorrection(std::string_view lower, std::string& reply);
    bool ExecuteProgramDelete(std::string_view lower, std::string& reply);

    bool ReadMotorStatusVariable(VarName name, double& value) const;
    void AppendBufferState(std::string& reply) const;
    void AppendCoordSystemPosition(std::string& reply, int coordSystem) const;

    CSimState& m_state;
    const SimIdentity& m_identity;
    CMotionModel& m_motion;
    std::string m_lower; // reused for every command
};

} // namespace sim

#endif
