// The calculator as a table of key sequences and what the display shows.

#include "galvo/CountorCalculator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>

namespace {

// One character a key: digits, '.', + - * / =, '%', 'r' (1/x), 'v' (square
// root), 'C', '<' (backspace), 'H' 'D' 'O' 'B' (bases).
std::string ShownAfter(const std::string& keys)
{
    static const std::map<char, CalcKey> kKeys = {
        {'.', CalcKey::Point},    {'+', CalcKey::Add},        {'-', CalcKey::Subtract},
        {'*', CalcKey::Multiply}, {'/', CalcKey::Divide},     {'=', CalcKey::Equals},
        {'%', CalcKey::Percent},  {'r', CalcKey::Reciprocal}, {'v', CalcKey::SquareRoot},
        {'C', CalcKey::Clear},    {'<', CalcKey::Backspace},  {'H', CalcKey::Hex},
        {'D', CalcKey::Dec},      {'O', CalcKey::Oct},        {'B', CalcKey::Bin},
    };
    CCountorCalculator calculator;
    for (const char key : keys) {
        if (key >= '0' && key <= '9')
            calculator.Press(static_cast<CalcKey>(key - '0'));
        else
            calculator.Press(kKeys.at(key));
    }
    return calculator.Shown();
}

struct CalcCase
{
    const char* keys;
    const char* shown; // a regular expression
};

void PrintTo(const CalcCase& c, std::ostream* out)
{
    *out << c.keys;
}

std::string KeysName(const std::string& keys)
{
    static const std::map<char, const char*> kNames = {
        {'.', "Pt"},   {'+', "Add"}, {'-', "Sub"}, {'*', "Mul"},  {'/', "Div"},
        {'=', "Eq"},   {'%', "Pct"}, {'r', "Inv"}, {'v', "Sqrt"}, {'C', "Clr"},
        {'<', "Back"}, {'H', "Hex"}, {'D', "Dec"}, {'O', "Oct"},  {'B', "Bin"}};
    std::string name;
    for (const char key : keys)
        name += key >= '0' && key <= '9' ? std::string(1, key) : std::string(kNames.at(key));
    return name;
}

class CountorCalculatorTest : public ::testing::TestWithParam<CalcCase>
{
};

TEST_P(CountorCalculatorTest, ShowsWhatTheKeysWorkOut)
{
    EXPECT_THAT(ShownAfter(GetParam().keys), ::testing::MatchesRegex(GetParam().shown))
        << "keys " << GetParam().keys;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CountorCalculatorTest,
    ::testing::Values(
        // Arithmetic and its results.
        CalcCase{"12+30=", "42\\.000000"}, CalcCase{"1/0=", "inf"}, CalcCase{"5-9=v", "-?nan"},
        CalcCase{"1-2=/0=", "-inf"}, CalcCase{"2+3=", "5\\.000000"},
        // "=" again repeats the operation on the result.
        CalcCase{"2+3==", "7\\.000000"},
        // Operators chain on the running result, which the second operator shows.
        CalcCase{"2+3+", "5\\.000000"}, CalcCase{"2+3+4=", "9\\.000000"}, CalcCase{"2+3*4=", "20\\.000000"},
        // An operator after "=" starts from its result; a second operator replaces the first.
        CalcCase{"2*3=+4=", "10\\.000000"}, CalcCase{"2*+3=", "5\\.000000"},
        // An empty entry counts as 0; "=" without an operator leaves the entry.
        CalcCase{"2+=", "2\\.000000"}, CalcCase{"5=", "5"}, CalcCase{"5=3", "3"},
        // Functions, and a digit after a result starting a new entry.
        CalcCase{"50%", "0\\.500000"}, CalcCase{"4r", "0\\.250000"}, CalcCase{"16v", "4\\.000000"},
        CalcCase{"5%3", "3"}, CalcCase{"1.5.2", "1\\.52"},
        // Zeros never pile up; backspace and clear.
        CalcCase{"0000", "0"}, CalcCase{"C000", "0"}, CalcCase{"100", "100"}, CalcCase{"12<", "1"},
        CalcCase{"7<", "0"}, CalcCase{"12+3C", "0"}, CalcCase{"12+3C4=", "4"},
        // Base conversions: the first base key takes the integer, later ones show it.
        CalcCase{"255H", "ff"}, CalcCase{"255HB", "11111111"}, CalcCase{"255HBO", "377"},
        CalcCase{"255HBOD", "255"}, CalcCase{"255HC10H", "a"}, CalcCase{"12.7H", "c"}, CalcCase{"8O", "10"},
        CalcCase{"5B", "101"}, CalcCase{"255H<<5H", "5"},
        // Negative integers in two's complement, as %x shows them.
        CalcCase{"5-8=H", "fffffffd"}, CalcCase{"5-8=HB", "11111111111111111111111111111101"},
        // Beyond the 32-bit range the integer is held at its end.
        CalcCase{"99999999999D", "2147483647"}),
    [](const auto& info) { return KeysName(info.param.keys); });

} // namespace
