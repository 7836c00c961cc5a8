#pragma once

#include <cstdint>
#include <string>

// The pocket calculator's keys.
enum class CalcKey
{
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Point,
    Add,
    Subtract,
    Multiply,
    Divide,
    Equals,
    Percent,
    Reciprocal,
    SquareRoot,
    Clear,
    Backspace,
    Hex,
    Dec,
    Oct,
    Bin,
};

// The calculator without its window: the entry being typed, the stored
// operand and pending operator, and the integer the base keys show.
//
// An entry of exactly "0" counts as empty, so leading zeros never pile up;
// an empty entry shows "0".
// Results read "%lf" (six decimals; "inf" and "nan" as printf writes them).
// "=" keeps the operator and its operand, so a second "=" applies it again
// to the result (2 + 3 = = gives 7); with no operator "=" leaves the entry
// as it is. Operators chain on the running result:
// 2 + 3 + 4 = gives 9, and the running result is shown when the second
// operator is pressed. The first base key takes the entry's integer; later
// base keys show that same integer in their base until Backspace or Clear.
// A negative integer reads in base 2 as its 32-bit two's complement, as
// "%x" and "%o" show it.
class CCountorCalculator
{
public:
    void Press(CalcKey key);

    // The text the display shows.
    const std::string& Shown() const { return m_shown; }
    // The entry as the keys build it (empty after an operator).
    const std::string& Entry() const { return m_entry; }

    static std::string FormatResult(double value);
    static std::string Binary(std::int32_t value);

private:
    enum class Operator
    {
        None,
        Add,
        Subtract,
        Multiply,
        Divide,
    };

    void AppendDigit(char digit);
    void PressOperator(Operator op);
    void Evaluate();
    void ShowBase(CalcKey key);
    void ShowResult(double value);
    double EntryValue() const;
    static double Apply(Operator op, double left, double right);
    // Shows the entry; an entry of "0" is cleared and the display keeps
    // what it showed.
    void ShowEntry();

    std::string m_entry = "0";
    std::string m_shown = "0";
    double m_operand = 0;
    Operator m_pending = Operator::None;
    std::int32_t m_base = 0;
    // "=" was the last key: the next operator starts from its result.
    bool m_evaluated = false;
    // The entry is a result (of "=", a function or a base key): the next
    // digit starts a new entry.
    bool m_result = false;
    // An operator was the last key: a second one only replaces it.
    bool m_operatorLast = false;
};
