/*
 * Keeps one optional axis definition per motor in an array indexed by motor number, with slot 0
 * unused. Define keeps each of X, Y and Z unique within a coordinate system by removing the motor
 * that held that axis before. Get and MotorOf feed the two reply formats. ParseScale turns the
 * text after "->" into a definition for callers to pass to Define, and AppendScale writes that
 * text back in the same form.
 */
#include "sim/AxisTable.h"

#include "sim/NumberText.h"

#include <charconv>

namespace sim {
namespace {

char UpperAxis(char c)
{
    // Only ASCII letters are raised; the axis check that follows rejects anything else.
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsPathAxis(char axis)
{
    return axis == 'X' || axis == 'Y' || axis == 'Z';
}

void AppendInt(std::string& out, std::int64_t value)
{
    // 24 characters hold any 64-bit value with its sign, which is at most 20 characters.
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// Scales stay within what every reader of them handles as a 32-bit number.
constexpr std::int64_t kMaxScale = 2147483647;

} // namespace

void CAxisTable::SetFactoryDefaults()
{
    Clear();
    Define(1, AxisDefinition{1000, 1, 'X', 1});
    Define(2, AxisDefinition{1000, 1, 'Y', 1});
    Define(3, AxisDefinition{1000, 1, 'Z', 1});
}

const std::optional<AxisDefinition>& CAxisTable::Get(int motor) const
{
    static const std::optional<AxisDefinition> kNone;
    // Out-of-range motors get a reference to one shared empty optional, so callers can always test
    // the result.
    return (motor >= 1 && motor <= kMaxMotors) ? m_definitions[static_cast<std::size_t>(motor)] : kNone;
}

void CAxisTable::Define(int motor, const AxisDefinition& definition)
{
    if (motor < 1 || motor > kMaxMotors) {
        return;
    }
    // J definitions skip this check, so several motors of one coordinate system may be J at once.
    if (IsPathAxis(definition.axis)) {
        int previous = MotorOf(definition.coordSystem, definition.axis);
        // Redefining the motor that already holds the axis must not remove its own definition.
        if (previous != 0 && previous != motor) {
            Remove(previous);
        }
    }
    m_definitions[static_cast<std::size_t>(motor)] = definition;
}

void CAxisTable::Remove(int motor)
{
    if (motor >= 1 && motor <= kMaxMotors) {
        m_definitions[static_cast<std::size_t>(motor)].reset();
    }
}

int CAxisTable::MotorOf(int coordSystem, char axis) const
{
    // The scan runs from the lowest motor up, and the first match wins.
    for (int motor = 1; motor <= kMaxMotors; ++motor) {
        const auto& definition = m_definitions[static_cast<std::size_t>(motor)];
        if (definition && definition->coordSystem == coordSystem && definition->axis == axis) {
            return motor;
        }
    }
    return 0;
}

void CAxisTable::AppendQueryReply(std::string& out, int motor) const
{
    const auto& definition = Get(motor);
    if (!definition) {
        // No "->" in the reply: readers then know the motor has no definition.
        out += "0";
        return;
    }
    out.push_back('#');
    AppendInt(out, motor);
    out += "->";
    AppendScale(out, *definition);
    out += " [CS";
    AppendInt(out, definition->coordSystem);
    out.push_back(']');
}

void CAxisTable::AppendCoordSystemReply(std::string& out, int coordSystem) const
{
    out.push_back('&');
    AppendInt(out, coordSystem);
    // Only path axes are listed, so motors defined as J never appear in this reply.
    for (char axis : {'X', 'Y', 'Z'}) {
        out.push_back(' ');
        out.push_back(axis);
        int motor = MotorOf(coordSystem, axis);
        if (motor == 0) {
            out.push_back('0');
            continue;
        }
        // MotorOf only returns motors whose slot holds a definition, so this dereference has a
        // value.
        const AxisDefinition& definition = *m_definitions[static_cast<std::size_t>(motor)];
        AppendInt(out, definition.numerator);
        if (definition.denominator != 1) {
            out.push_back('/');
            AppendInt(out, definition.denominator);
        }
        out.push_back('#');
        AppendInt(out, motor);
    }
}

void CAxisTable::AppendScale(std::string& out, const AxisDefinition& definition)
{
    AppendInt(out, definition.numerator);
    if (definition.denominator != 1) {
        out.push_back('/');
        AppendInt(out, definition.denominator);
    }
    out.push_back(definition.axis);
}

bool CAxisTable::ParseScale(std::string_view text, int coordSystem, AxisDefinition& definition)
{
    text = Trim(text);
    // At least one digit and the axis letter are needed.
    if (text.size() < 2) {
        return false;
    }
    char axis = UpperAxis(text.back());
    if (!IsPathAxis(axis) && axis != 'J') {
        return false;
    }
    // The axis letter is dropped before the number is split at "/": "1000/3y" gives numerator text
    // "1000", denominator text "3" and axis Y.
    text.remove_suffix(1);
    std::string_view numeratorText = text;
    std::string_view denominatorText;
    bool hasDenominator = false;
    if (auto slash = text.find('/'); slash != std::string_view::npos) {
        numeratorText = text.substr(0, slash);
        denominatorText = text.substr(slash + 1);
        hasDenominator = true;
    }
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;
    // A zero numerator is refused, and a negative one is kept, within plus or minus 2147483647.
    if (!ParseInteger(numeratorText, numerator) || numerator == 0 || numerator > kMaxScale ||
        numerator < -kMaxScale) {
        return false;
    }
    // The denominator must be positive; without a slash it stays 1, which the append functions
    // then leave unprinted.
    if (hasDenominator &&
        (!ParseInteger(denominatorText, denominator) || denominator <= 0 || denominator > kMaxScale)) {
        return false;
    }
    // The output is written only when every part has parsed.
    definition = AxisDefinition{numerator, denominator, axis, coordSystem};
    return true;
}

} // namespace sim
