/*
 * Turns key presses into the calculator's entry and display text. Press sorts each key into
 * digits, operators or the rest: operators go to PressOperator, which folds the pending operation
 * into the stored operand, and "=" goes to Evaluate, both returning early, while every other key
 * ends by resetting the key flags and copying the entry to the display through ShowEntry.
 * m_result, m_evaluated and m_operatorLast record what the last key did and decide how the next
 * digit, operator or "=" treats the entry.
 */
#include "galvo/CountorCalculator.h"

#include "app/base/DecimalText.h"
#include "galvo/CaliGrid.h"

#include <cmath>
#include <cstdio>

void CCountorCalculator::Press(CalcKey key)
{
    const bool operatorKey =
        key == CalcKey::Add || key == CalcKey::Subtract || key == CalcKey::Multiply || key == CalcKey::Divide;
    // Digit0 to Digit9 are the first ten keys, so the key's value is its digit.
    if (key <= CalcKey::Digit9) {
        AppendDigit(static_cast<char>('0' + static_cast<int>(key)));
    } else if (operatorKey) {
        // Add to Divide run in Operator's order, offset by ten: Subtract is key 12 and gives 12 −
        // 11 + 1 = 2, Operator::Subtract.
        PressOperator(static_cast<Operator>(static_cast<int>(key) - static_cast<int>(CalcKey::Add) + 1));
        // Returning here leaves the display as PressOperator left it.
        return;
    } else {
        switch (key) {
        case CalcKey::Point:
            if (m_entry.find('.') == std::string::npos)
                m_entry += '.';
            break;
        case CalcKey::Equals:
            Evaluate();
            // Returns before the flag resets below, so m_result and m_evaluated stay as Evaluate
            // set them.
            m_operatorLast = false;
            return;
        case CalcKey::Percent:
            ShowResult(EntryValue() / 100);
            break;
        case CalcKey::Reciprocal:
            ShowResult(1 / EntryValue());
            break;
        case CalcKey::SquareRoot:
            ShowResult(std::sqrt(EntryValue()));
            break;
        case CalcKey::Clear:
            *this = CCountorCalculator();
            // The reset has set entry and display to "0"; the entry is then emptied while the
            // display keeps "0".
            m_entry.clear();
            return;
        case CalcKey::Backspace:
            if (!m_entry.empty())
                m_entry.pop_back();
            // Backspace also drops the stored base integer, so the next base key reads the edited
            // entry.
            m_base = 0;
            break;
        case CalcKey::Hex:
        case CalcKey::Dec:
        case CalcKey::Oct:
        case CalcKey::Bin:
            ShowBase(key);
            break;
        default:
            break;
        }
    }
    // Percent, 1/x, square root and the four base keys leave a result that the next digit
    // replaces; digits, the point and Backspace leave an entry still being typed.
    const bool resultShown = key >= CalcKey::Percent && key != CalcKey::Clear && key != CalcKey::Backspace;
    m_result = resultShown;
    m_evaluated = false;
    m_operatorLast = false;
    ShowEntry();
}

void CCountorCalculator::AppendDigit(char digit)
{
    // After a result a digit starts a new entry; an entry of "0" is replaced, so "0" then "7"
    // gives "7".
    if (m_result)
        m_entry.clear();
    if (m_entry == "0")
        m_entry.clear();
    m_entry += digit;
}

void CCountorCalculator::PressOperator(Operator op)
{
    if (m_operatorLast) {
        m_pending = op;
        return;
    }
    // With an operator pending and no "=" since, the running result is worked out and shown at
    // once: 2 + 3 + stores 5. After "=" the entry already holds the result and becomes the
    // operand.
    if (m_pending != Operator::None && !m_evaluated) {
        m_operand = Apply(m_pending, m_operand, EntryValue());
        m_shown = FormatResult(m_operand);
    } else {
        m_operand = EntryValue();
    }
    m_pending = op;
    // The entry empties so the next digits type the right operand.
    m_entry.clear();
    m_evaluated = false;
    m_result = false;
    m_operatorLast = true;
}

void CCountorCalculator::Evaluate()
{
    // Nothing pending: the entry stands as the result.
    if (m_pending != Operator::None) {
        // m_pending and m_operand stay, and the entry now holds the result, so a second "="
        // computes operand op result: 2 + 3 = gives 5, then = gives 2 + 5 = 7.
        ShowResult(Apply(m_pending, m_operand, EntryValue()));
        m_evaluated = true;
    }
    m_result = true;
    ShowEntry();
}

void CCountorCalculator::ShowBase(CalcKey key)
{
    char text[40] = {};
    // The first base key stores the entry's integer and puts base text in the entry, so later base
    // keys convert the stored integer instead of reading that text back.
    if (m_base == 0) {
        m_base = ReadDecimalInt(m_entry);
        const std::int32_t whole = TruncateToInt32(EntryValue());
        if (key == CalcKey::Hex)
            std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(whole));
        else if (key == CalcKey::Dec)
            std::snprintf(text, sizeof text, "%d", whole);
        else if (key == CalcKey::Oct)
            std::snprintf(text, sizeof text, "%o", static_cast<unsigned>(whole));
        m_entry = key == CalcKey::Bin ? Binary(m_base) : std::string(text);
        return;
    }
    if (key == CalcKey::Hex)
        std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(m_base));
    else if (key == CalcKey::Dec)
        std::snprintf(text, sizeof text, "%d", m_base);
    else if (key == CalcKey::Oct)
        std::snprintf(text, sizeof text, "%o", static_cast<unsigned>(m_base));
    m_entry = key == CalcKey::Bin ? Binary(m_base) : std::string(text);
}

void CCountorCalculator::ShowResult(double value)
{
    m_entry = FormatResult(value);
}

double CCountorCalculator::EntryValue() const
{
    return ReadDecimalDouble(m_entry);
}

double CCountorCalculator::Apply(Operator op, double left, double right)
{
    switch (op) {
    case Operator::Add:
        return left + right;
    case Operator::Subtract:
        return left - right;
    case Operator::Multiply:
        return left * right;
    case Operator::Divide:
        return left / right;
    case Operator::None:
        break;
    }
    // With no operator the right side comes back unchanged.
    return right;
}

void CCountorCalculator::ShowEntry()
{
    if (m_entry == "0") {
        m_entry.clear();
        return;
    }
    m_shown = m_entry.empty() ? std::string("0") : m_entry;
}

std::string CCountorCalculator::FormatResult(double value)
{
    return FormatFixed(value, 6);
}

std::string CCountorCalculator::Binary(std::int32_t value)
{
    auto bits = static_cast<std::uint32_t>(value);
    std::string text;
    // Each lowest bit goes in front, so 5 gives "101" and -1 gives 32 ones; 0 gives an empty
    // string, which ShowEntry displays as "0".
    for (; bits != 0; bits >>= 1)
        text.insert(text.begin(), (bits & 1U) != 0 ? '1' : '0');
    return text;
}
