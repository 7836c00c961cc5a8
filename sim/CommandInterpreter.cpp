#include "sim/CommandInterpreter.h"

#include "sim/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace sim {
namespace {

// The whole text as a number from min to max.
bool ParseIndex(std::string_view text, int min, int max, int& value)
{
    std::uint32_t parsed = 0;
    std::size_t used = 0;
    if (!TakeUnsigned(text, static_cast<std::uint32_t>(max), parsed, used) || used != text.size() ||
        static_cast<int>(parsed) < min) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

// "keyword<index>" with nothing after the index.
bool ParseIndexed(std::string_view lower, std::string_view keyword, int min, int max, int& value)
{
    return StartsWith(lower, keyword) && ParseIndex(lower.substr(keyword.size()), min, max, value);
}

std::vector<std::string_view> SplitWords(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) {
            ++pos;
        }
        std::size_t end = pos;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t') {
            ++end;
        }
        if (end > pos) {
            words.push_back(text.substr(pos, end - pos));
        }
        pos = end;
    }
    return words;
}

// The value after "=" (blanks allowed around it).
bool ParseAssignment(std::string_view rest, double& value)
{
    rest = Trim(rest);
    return !rest.empty() && rest.front() == '=' && ParseNumber(rest.substr(1), value);
}

void AppendUnsigned(std::string& out, std::uint64_t value)
{
    out += std::to_string(value);
}

// Motor status that the M variables M{m}01, M{m}02, M{m}03 and M{m}05 report.
enum class StatusItem
{
    None,
    PositiveLimit,
    NegativeLimit,
    HomeComplete,
    InPosition,
};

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

// Firmware up to this date reports a closed loop with bit 3 clear.
constexpr int kLastInvertedLoopBitFirmware = 20180703;

// Counts per unit of a motor without a usable axis definition, as the
// application assumes too.
constexpr double kDefaultCountsPerUnit = 1000;

// Replies carry positions to 1/10000 count and velocities to 1/1000 count/s.
double Rounded(double value, double steps)
{
    if (std::fabs(value) * steps > 1e18) {
        return value; // far beyond any fraction worth showing
    }
    return std::round(value * steps) / steps + 0.0; // + 0.0 turns -0 into 0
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

void AppendSwitchPlace(std::string& out, double value)
{
    if (std::isfinite(value)) {
        AppendNumber(out, value);
    } else {
        out += "off";
    }
}

} // namespace

CCommandInterpreter::CCommandInterpreter(CSimState& state, const SimIdentity& identity, CMotionModel& motion)
    : m_state(state), m_identity(identity), m_motion(motion)
{
    ConfigureAllMotors();
}

double CCommandInterpreter::CountsPerUnit(int motor) const
{
    const auto& definition = m_state.axes.Get(motor);
    if (!definition || definition->numerator == 0 || definition->denominator == 0) {
        return kDefaultCountsPerUnit;
    }
    return std::fabs(static_cast<double>(definition->numerator) /
                     static_cast<double>(definition->denominator));
}

MotorSettings CCommandInterpreter::SettingsFromVariables(int motor) const
{
    auto variable = [this, motor](std::uint32_t item) {
        return m_state.variables.Get(VarName{'I', static_cast<std::uint32_t>(motor) * 100 + item});
    };
    const double scale = CountsPerUnit(motor);
    MotorSettings settings;
    settings.inUse = variable(0) != 0;
    settings.accelerationTime = std::max(variable(21), 0.0) / 1000.0;
    settings.decelerationTime = std::max(variable(22), 0.0) / 1000.0;
    settings.speed = variable(24) * scale;
    settings.homeSpeed = variable(25) * scale;
    settings.inPositionBand = std::max(variable(11), 0.0);
    auto limitsOff = static_cast<long>(variable(27));
    settings.positiveLimitOn = (limitsOff & 1) == 0;
    settings.negativeLimitOn = (limitsOff & 2) == 0;
    // A drive in cyclic synchronous position mode that homes itself uses its
    // own homing method (Ix55) and first speed (Ix56, counts/s).
    settings.drivesOwnHoming = variable(2) == 6 && variable(6) == 1;
    if (settings.drivesOwnHoming) {
        settings.driveZeroesInPlace = variable(55) == 35;
        if (variable(56) > 0) {
            settings.homeSpeed = variable(56);
        }
    }
    settings.gains =
        ServoGains{variable(30), variable(31), variable(32), variable(33), variable(34), variable(35)};
    return settings;
}

void CCommandInterpreter::ConfigureMotor(int motor)
{
    if (motor < 1 || motor > kMaxMotors) {
        return;
    }
    MotorSettings settings = SettingsFromVariables(motor);
    m_motion.With(
        [&](CMotionModel::Motors& motors) { motors[static_cast<std::size_t>(motor)].Configure(settings); });
}

void CCommandInterpreter::ConfigureAllMotors()
{
    for (int motor = 1; motor <= kMaxMotors; ++motor) {
        ConfigureMotor(motor);
    }
}

void CCommandInterpreter::Execute(std::string_view command, std::string& reply)
{
    reply.clear();
    std::string_view trimmed = Trim(command);
    bool buffering = m_state.buffers.OpenKind() != BufferKind::None;
    if (trimmed.size() > kMaxCommandLength || !IsPrintableLine(trimmed)) {
        if (buffering) {
            reply = kRefused;
        } else {
            AppendUnrecognized(reply, command);
        }
        return;
    }
    if (trimmed.empty()) {
        return;
    }
    ToLowerInto(trimmed, m_lower);
    std::string_view lower = m_lower;
    if (ExecuteBufferControl(lower, reply)) {
        return;
    }
    if (buffering && !IsOnlineWhileBuffering(lower)) {
        reply = m_state.buffers.Store(trimmed) ? kAck : kRefused;
        return;
    }
    if (!ExecuteOnline(trimmed, lower, reply)) {
        reply.clear();
        AppendUnrecognized(reply, command);
    }
}

bool CCommandInterpreter::IsFailureReply(std::string_view reply)
{
    return StartsWith(reply, kUnrecognized) || StartsWith(reply, kRefused);
}

void CCommandInterpreter::AppendUnrecognized(std::string& reply, std::string_view command)
{
    reply += kUnrecognized;
    reply += command.substr(0, kMaxEcho);
}

bool CCommandInterpreter::ExecuteBufferControl(std::string_view lower, std::string& reply)
{
    if (!StartsWith(lower, "open") && !StartsWith(lower, "close")) {
        return false;
    }
    auto words = SplitWords(lower);
    CProgramBuffers& buffers = m_state.buffers;
    if (words[0] == "close" && words.size() == 1) {
        int program = buffers.OpenProgramNumber();
        switch (buffers.Close()) {
        case BufferKind::Program:
            reply = "PROG " + std::to_string(program) + " CLOSED";
            break;
        case BufferKind::Gmbuf:
            reply = "GMBUF CLOSED";
            break;
        case BufferKind::MotorBuffer:
            reply = "BUFFER CLOSED";
            break;
        case BufferKind::None:
            reply = kAck;
            break;
        }
        return true;
    }
    if (words[0] == "close" && words.size() == 2) {
        // Each of these closes only its own buffer.
        if (words[1] == "gmbuf" || words[1] == "gmbuf2") {
            if (buffers.OpenKind() == BufferKind::Gmbuf) {
                buffers.Close();
            }
            reply = "GMBUF CLOSED";
            return true;
        }
        if (words[1] == "buffer") {
            if (buffers.OpenKind() == BufferKind::MotorBuffer) {
                buffers.Close();
            }
            reply = "BUFFER CLOSED";
            return true;
        }
        return false;
    }
    if (words[0] != "open" || words.size() < 2 || words.size() > 3) {
        return false;
    }
    if (words.size() == 2 && words[1] == "gmbuf") {
        buffers.OpenGmbuf();
        reply = "GMBUF OPEN";
        return true;
    }
    if (words.size() == 2 && words[1] == "buffer") {
        buffers.OpenMotorBuffer();
        reply = "BUFFER OPEN";
        return true;
    }
    // "open prog 3" or "open prog3".
    std::string_view numberText;
    if (words.size() == 3 && words[1] == "prog") {
        numberText = words[2];
    } else if (words.size() == 2 && StartsWith(words[1], "prog")) {
        numberText = words[1].substr(4);
    } else {
        return false;
    }
    int program = 0;
    if (!ParseIndex(numberText, 0, CProgramBuffers::kMaxProgramNumber, program)) {
        return false;
    }
    buffers.OpenProgram(program);
    reply = "PROG " + std::to_string(program) + " OPEN";
    return true;
}

bool CCommandInterpreter::IsOnlineWhileBuffering(std::string_view lower)
{
    switch (lower.front()) {
    case '#':
    case '&':
    case '*':
    case '^':
        return true;
    default:
        break;
    }
    for (std::string_view word : {"pr", "ver", "pgm", "gmbufcnt", "laser", "a", "r", "rl"}) {
        if (lower == word) {
            return true;
        }
    }
    int index = 0;
    return ParseIndexed(lower, "csd", 1, kMaxCoordSystems, index) ||
           ParseIndexed(lower, "csp", 1, kMaxCoordSystems, index) || StartsWith(lower, "sgcp") ||
           StartsWith(lower, "prog del");
}

bool CCommandInterpreter::ExecuteOnline(std::string_view command, std::string_view lower, std::string& reply)
{
    if (command == "PR") {
        AppendBufferState(reply);
        return true;
    }
    switch (lower.front()) {
    case '#':
        return ExecuteHash(lower, reply);
    case '&':
        return ExecuteCoordSystemPrefix(command, lower, reply);
    case '*':
        return ExecuteIo(lower, reply);
    case '^':
        return ExecutePrt(lower, reply);
    default:
        break;
    }
    if (ExecuteKeyword(lower, reply)) {
        return true;
    }
    if (ExecuteVariable(lower, reply)) {
        return true;
    }
    // A bare motor command addresses the selected motor ("#2" then "J+").
    return ExecuteMotor(m_state.selectedMotor, lower, reply);
}

bool CCommandInterpreter::ExecuteKeyword(std::string_view lower, std::string& reply)
{
    int index = 0;
    if (lower == "ver") {
        reply = "VEK:" + std::to_string(m_identity.firmware) + " " + m_identity.kind;
    } else if (lower == "pr") {
        // No program runs longer than the command that starts it yet.
        reply = "0";
    } else if (lower == "gmbufcnt") {
        AppendUnsigned(reply, m_state.buffers.StreamedLineCount());
    } else if (lower == "pgm") {
        reply = "nBufCmdCnt:";
        AppendUnsigned(reply, m_state.buffers.StreamedLineCount());
        reply += " nIntCmdCnt:0";
    } else if (lower == "laser") {
        m_state.laser.AppendStatusReply(reply);
    } else if (lower == "a") {
        m_motion.With([](CMotionModel::Motors& motors) {
            for (auto& motor : motors) {
                motor.Stop();
            }
        });
        reply = kAck;
    } else if (lower == "r" || lower == "rl") {
        reply = kAck;
    } else if (lower == "gatgat") {
        // The header carries the whole counts per unit, as "#n->" replies show them.
        auto headerScale = [this](int motor) {
            const auto& definition = m_state.axes.Get(motor);
            return definition ? static_cast<long>(definition->numerator)
                              : static_cast<long>(kDefaultCountsPerUnit);
        };
        m_motion.StartGathering(headerScale(1), headerScale(2));
        reply = kAck;
    } else if (lower == "endgat") {
        m_motion.StopGathering();
        reply = kAck;
    } else if (ParseIndexed(lower, "b", 0, CProgramBuffers::kMaxProgramNumber, index)) {
        if (m_state.buffers.HasProgram(index)) {
            reply = kAck;
        } else {
            reply = std::string(kRefused) + " no program " + std::to_string(index);
        }
    } else if (ParseIndexed(lower, "csd", 1, kMaxCoordSystems, index)) {
        m_state.axes.AppendCoordSystemReply(reply, index);
    } else if (ParseIndexed(lower, "csp", 1, kMaxCoordSystems, index)) {
        AppendCoordSystemPosition(reply, index);
    } else if (StartsWith(lower, "sgcp")) {
        return ExecuteGalvoCorrection(lower, reply);
    } else if (StartsWith(lower, "prog del")) {
        return ExecuteProgramDelete(lower, reply);
    } else if (StartsWith(lower, "cpwm")) {
        if (!m_state.laser.ApplyChannelPwm(lower)) {
            return false;
        }
        reply = kAck;
    } else if (CLaserState::IsLaserKeyword(lower)) {
        if (!m_state.laser.Apply(lower)) {
            return false;
        }
        reply = kAck;
    } else {
        return false;
    }
    return true;
}

bool CCommandInterpreter::ExecuteHash(std::string_view lower, std::string& reply)
{
    if (lower == "#n") {
        reply = std::to_string(m_identity.motors) + "," + m_identity.kind;
        return true;
    }
    std::uint32_t motor = 0;
    std::size_t used = 0;
    if (!TakeUnsigned(lower.substr(1), kMaxMotors, motor, used) || motor < 1) {
        return false;
    }
    return ExecuteMotor(static_cast<int>(motor), lower.substr(1 + used), reply);
}

bool CCommandInterpreter::ExecuteCoordSystemPrefix(std::string_view command, std::string_view lower,
                                                   std::string& reply)
{
    // "&2" selects coordinate system 2; "&2#5->1000X" selects it and goes on.
    std::size_t pos = 0;
    int coordSystem = m_state.selectedCoordSystem;
    while (pos < lower.size() && lower[pos] == '&') {
        std::uint32_t number = 0;
        std::size_t used = 0;
        if (!TakeUnsigned(lower.substr(pos + 1), kMaxCoordSystems, number, used) || number < 1) {
            return false;
        }
        coordSystem = static_cast<int>(number);
        pos += 1 + used;
        while (pos < lower.size() && (lower[pos] == ' ' || lower[pos] == '\t')) {
            ++pos;
        }
    }
    int previous = m_state.selectedCoordSystem;
    m_state.selectedCoordSystem = coordSystem;
    if (pos == lower.size()) {
        reply = kAck;
        return true;
    }
    if (!ExecuteOnline(command.substr(pos), lower.substr(pos), reply)) {
        m_state.selectedCoordSystem = previous;
        return false;
    }
    return true;
}

bool CCommandInterpreter::ExecuteIo(std::string_view lower, std::string& reply)
{
    struct WordName
    {
        std::string_view name;
        IoWord word;
    };
    static constexpr WordName kWords[] = {
        {"*gpin", IoWord::GeneralIn},     {"*gpout", IoWord::GeneralOut},  {"*exinl", IoWord::ExtInLow32},
        {"*exoutl", IoWord::ExtOutLow32}, {"*exinh", IoWord::ExtInHigh24}, {"*exouth", IoWord::ExtOutHigh24},
    };
    auto splitIndex = [](std::string_view text, std::string_view& index, std::string_view& rest) {
        std::size_t digits = 0;
        while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
            ++digits;
        }
        index = text.substr(0, digits);
        rest = Trim(text.substr(digits));
    };
    std::string_view indexText;
    std::string_view rest;
    for (const auto& entry : kWords) {
        if (!StartsWith(lower, entry.name)) {
            continue;
        }
        splitIndex(lower.substr(entry.name.size()), indexText, rest);
        int group = 0;
        if (!ParseIndex(indexText, 1, 1, group)) {
            continue; // "*gpin1" must not match "*gpout..." and the like
        }
        if (rest.empty()) {
            AppendUnsigned(reply, m_state.io.Read(entry.word));
            return true;
        }
        std::uint32_t value = 0;
        if (rest.front() != '=' || !ParseWord(rest.substr(1), value)) {
            return false;
        }
        m_state.io.Write(entry.word, value);
        reply = kAck;
        return true;
    }
    struct AnalogName
    {
        std::string_view name;
        int channels;
        double (CIoWords::*read)(int) const;
        void (CIoWords::*write)(int, double);
    };
    static constexpr AnalogName kAnalog[] = {
        {"*eai", kPreciseInputs, &CIoWords::PreciseInput, &CIoWords::SetPreciseInput},
        {"*ai", kAnalogInputs, &CIoWords::AnalogInput, &CIoWords::SetAnalogInput},
        {"*ao", kAnalogOutputs, &CIoWords::AnalogOutput, &CIoWords::SetAnalogOutput},
    };
    for (const auto& entry : kAnalog) {
        if (!StartsWith(lower, entry.name)) {
            continue;
        }
        splitIndex(lower.substr(entry.name.size()), indexText, rest);
        int channel = 0;
        if (!ParseIndex(indexText, 1, entry.channels, channel)) {
            return false;
        }
        if (rest.empty()) {
            AppendNumber(reply, (m_state.io.*entry.read)(channel));
            return true;
        }
        double volts = 0;
        if (!ParseAssignment(rest, volts)) {
            return false;
        }
        (m_state.io.*entry.write)(channel, volts);
        reply = kAck;
        return true;
    }
    return false;
}

bool CCommandInterpreter::ExecutePrt(std::string_view lower, std::string& reply)
{
    if (lower == "^prt_25;") {
        reply = "Capacitor frequency: 0 Hz";
    } else if (lower == "^prt_27;") {
        reply = "Adjuster reference value: 0";
    } else if (lower == "^prt_28;") {
        reply = "Adjuster parameters: gain 0, offset 0, range 0";
    } else {
        return false;
    }
    return true;
}

bool CCommandInterpreter::ExecuteVariable(std::string_view lower, std::string& reply)
{
    VarName name;
    std::size_t used = 0;
    if (!TakeVarName(lower, name, used)) {
        return false;
    }
    std::string_view rest = Trim(lower.substr(used));
    IoWord ioWord = IoWord::GeneralIn;
    std::uint32_t ioBit = 0;
    const bool ioBitVariable = GeneralIoBitOf(name, ioWord, ioBit);
    if (rest.empty()) {
        double value = 0;
        if (ioBitVariable) {
            value = (m_state.io.Read(ioWord) >> ioBit) & 1u;
        } else if (!ReadMotorStatusVariable(name, value)) {
            value = m_state.variables.Get(name);
        }
        AppendNumber(reply, value);
        return true;
    }
    double value = 0;
    if (!ParseAssignment(rest, value)) {
        return false;
    }
    if (ioBitVariable) {
        // Outputs switch; inputs follow their wiring and ignore assignments.
        if (ioWord == IoWord::GeneralOut) {
            const std::uint32_t mask = 1u << ioBit;
            const std::uint32_t word = m_state.io.Read(ioWord);
            m_state.io.Write(ioWord, value != 0 ? (word | mask) : (word & ~mask));
        }
        return true;
    }
    int motor = 0;
    // Status variables follow the motor; assignments to them have no effect.
    if (StatusItemOf(name, motor) == StatusItem::None) {
        m_state.variables.Set(name, value);
        if (name.letter == 'I') {
            ConfigureMotor(static_cast<int>(name.number / 100));
        }
    }
    return true;
}

bool CCommandInterpreter::ReadMotorStatusVariable(VarName name, double& value) const
{
    int number = 0;
    StatusItem item = StatusItemOf(name, number);
    if (item == StatusItem::None) {
        return false;
    }
    bool flag = m_motion.With([&](const CMotionModel::Motors& motors) {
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

bool CCommandInterpreter::ExecuteMotor(int number, std::string_view rest, std::string& reply)
{
    rest = Trim(rest);
    if (rest.empty()) {
        m_state.selectedMotor = number;
        reply = kAck;
        return true;
    }
    if (StartsWith(rest, "->")) {
        return ExecuteAxisDefinition(number, rest.substr(2), reply);
    }
    if (rest == "p" || rest == "v" || rest == "ms") {
        bool activated = m_state.variables.Get(VarName{'I', static_cast<std::uint32_t>(number) * 100}) != 0;
        bool inverted = m_identity.firmware <= kLastInvertedLoopBitFirmware;
        double position = 0;
        double velocity = 0;
        std::uint32_t word = 0;
        m_motion.With([&](const CMotionModel::Motors& motors) {
            const CSimMotor& motor = motors[static_cast<std::size_t>(number)];
            position = motor.Position();
            velocity = motor.Velocity();
            word = motor.StatusWord(activated, inverted);
        });
        if (rest == "p") {
            AppendNumber(reply, Rounded(position, 1e4));
        } else if (rest == "v") {
            AppendNumber(reply, Rounded(velocity, 1e3));
        } else {
            AppendUnsigned(reply, word);
        }
        return true;
    }
    if (StartsWith(rest, "simaxis")) {
        return ExecuteTravel(number, rest.substr(7), reply);
    }
    double value = 0;
    if (rest.front() == 'd') {
        // "#1D2.5" sets analog output 1.
        if (number > kAnalogOutputs || !ParseNumber(rest.substr(1), value)) {
            return false;
        }
        m_state.io.SetAnalogOutput(number, value);
    } else if (!ExecuteMotorAction(number, rest)) {
        return false;
    }
    m_state.selectedMotor = number;
    reply = kAck;
    return true;
}

bool CCommandInterpreter::ExecuteMotorAction(int number, std::string_view rest)
{
    double position = 0;
    bool setPosition = rest == "hmz";
    if (StartsWith(rest, "hmp")) {
        if (!ParseAssignment(rest.substr(3), position)) {
            return false;
        }
        setPosition = true;
    } else if (rest != "k" && rest != "hm" && rest != "hmz" && rest.front() != 'j') {
        return false;
    }
    return m_motion.With([&](CMotionModel::Motors& motors) {
        CSimMotor& motor = motors[static_cast<std::size_t>(number)];
        if (rest == "k") {
            motor.Kill();
        } else if (rest == "hm") {
            motor.Home();
        } else if (setPosition) {
            motor.SetPosition(position);
        } else {
            return ExecuteJog(motor, Trim(rest.substr(1)));
        }
        return true;
    });
}

bool CCommandInterpreter::ExecuteJog(CSimMotor& motor, std::string_view rest)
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

bool CCommandInterpreter::ExecuteTravel(int number, std::string_view rest, std::string& reply)
{
    rest = Trim(rest);
    auto index = static_cast<std::size_t>(number);
    if (rest.empty()) {
        TravelSettings travel =
            m_motion.With([&](const CMotionModel::Motors& motors) { return motors[index].Travel(); });
        AppendSwitchPlace(reply, travel.negativeLimit);
        reply += ',';
        AppendSwitchPlace(reply, travel.positiveLimit);
        reply += ',';
        AppendSwitchPlace(reply, travel.homeSwitch);
        return true;
    }
    if (rest.front() != '=') {
        return false;
    }
    auto first = rest.find(',');
    auto second = first == std::string_view::npos ? first : rest.find(',', first + 1);
    if (second == std::string_view::npos) {
        return false;
    }
    TravelSettings travel;
    if (!ParseSwitchPlace(rest.substr(1, first - 1), -TravelSettings::kNone, travel.negativeLimit) ||
        !ParseSwitchPlace(rest.substr(first + 1, second - first - 1), TravelSettings::kNone,
                          travel.positiveLimit) ||
        !ParseSwitchPlace(rest.substr(second + 1), TravelSettings::kNone, travel.homeSwitch) ||
        !(travel.negativeLimit < travel.positiveLimit)) {
        return false;
    }
    m_motion.With([&](CMotionModel::Motors& motors) { motors[index].SetTravel(travel); });
    reply = kAck;
    return true;
}

bool CCommandInterpreter::ExecuteAxisDefinition(int motor, std::string_view definition, std::string& reply)
{
    definition = Trim(definition);
    if (definition.empty()) {
        m_state.axes.AppendQueryReply(reply, motor);
        return true;
    }
    if (definition == "0") {
        m_state.axes.Remove(motor);
        ConfigureAllMotors();
        reply = kAck;
        return true;
    }
    AxisDefinition parsed;
    if (!CAxisTable::ParseScale(definition, m_state.selectedCoordSystem, parsed)) {
        return false;
    }
    m_state.axes.Define(motor, parsed);
    // A new axis owner in a coordinate system takes the definition from another motor.
    ConfigureAllMotors();
    reply = kAck;
    return true;
}

bool CCommandInterpreter::ExecuteGalvoCorrection(std::string_view lower, std::string& reply)
{
    std::string_view rest = Trim(lower.substr(4));
    std::uint32_t table = 0;
    std::size_t used = 0;
    if (!TakeUnsigned(rest, CGalvoCorrection::kTables, table, used) ||
        !CGalvoCorrection::IsValidTable(static_cast<int>(table))) {
        return false;
    }
    std::string_view parameters = rest.substr(used);
    if (!parameters.empty() && parameters.front() != ' ' && parameters.front() != '\t') {
        return false;
    }
    parameters = Trim(parameters);
    if (parameters.empty()) {
        m_state.galvo.AppendReport(reply, static_cast<int>(table));
        return true;
    }
    if (!m_state.galvo.Set(static_cast<int>(table), parameters)) {
        return false;
    }
    reply = kAck;
    return true;
}

bool CCommandInterpreter::ExecuteProgramDelete(std::string_view lower, std::string& reply)
{
    auto words = SplitWords(lower);
    if (words.size() != 3 || words[0] != "prog" || words[1] != "del") {
        return false;
    }
    if (words[2] == "all") {
        m_state.buffers.DeleteAllPrograms();
        reply = kAck;
        return true;
    }
    int program = 0;
    if (!ParseIndex(words[2], 0, CProgramBuffers::kMaxProgramNumber, program)) {
        return false;
    }
    // Deleting a program that does not exist leaves nothing to complain about.
    m_state.buffers.DeleteProgram(program);
    reply = kAck;
    return true;
}

void CCommandInterpreter::AppendBufferState(std::string& reply) const
{
    // "<coordinate system>,<A idle | B busy>,<lines of the streamed buffer>".
    // Lines execute as they arrive for now, so the controller is never busy.
    reply += std::to_string(m_state.selectedCoordSystem);
    reply += ",A,";
    AppendUnsigned(reply, m_state.buffers.StreamedLineCount());
}

void CCommandInterpreter::AppendCoordSystemPosition(std::string& reply, int coordSystem) const
{
    for (char axis : {'X', 'Y', 'Z'}) {
        int motor = m_state.axes.MotorOf(coordSystem, axis);
        if (axis != 'X') {
            reply += ' ';
        }
        reply += axis;
        reply += ':';
        double position = 0;
        if (motor != 0) {
            position = m_motion.With([motor](const CMotionModel::Motors& motors) {
                return motors[static_cast<std::size_t>(motor)].Position();
            });
        }
        AppendNumber(reply, Rounded(position, 1e4));
    }
}

} // namespace sim
