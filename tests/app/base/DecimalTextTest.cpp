#include "app/base/DecimalText.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

struct IntCase
{
    std::string text;
    std::int32_t value;
};

TEST(DecimalText, IntegersReadAsCsDecimalConversion)
{
    const std::vector<IntCase> cases = {
        {"42", 42},
        {"  \t-17", -17},
        {"+8", 8},
        {"12.7", 12},
        {"300mm", 300},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"- 5", 0},
        {"0x1F", 0},
        {"2147483647", 2147483647},
        {"2147483648", std::numeric_limits<std::int32_t>::max()},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"-99999999999999999999999", std::numeric_limits<std::int32_t>::min()},
        {std::string("7\0"
                     "9",
                     3),
         7},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        EXPECT_EQ(ReadDecimalInt(c.text), c.value);
    }
    EXPECT_EQ(ReadDecimalShort("70000"), 32767) << "out of range saturates";
    EXPECT_EQ(ReadDecimalShort("-70000"), -32768);
    EXPECT_EQ(ReadDecimalShort("6"), 6);
    // Status words come as unsigned 32-bit decimals and must not saturate;
    // the 64-bit ends are where an unchecked accumulation would overflow.
    EXPECT_EQ(ReadDecimalLong("4294967295"), 4294967295LL);
    EXPECT_EQ(ReadDecimalLong("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(ReadDecimalLong("9223372036854775808"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(ReadDecimalLong("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(ReadDecimalLong("-99999999999999999999999"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(ReadDecimalLong(" -12 "), -12);
}

struct DoubleCase
{
    std::string text;
    double value;
};

TEST(DecimalText, RealsReadAsCsRealConversion)
{
    const std::vector<DoubleCase> cases = {
        {"80.000", 80.0}, {" -2.5kHz", -2.5}, {"1e3", 1000.0}, {".5", 0.5},
        {"12,7", 12.0},   {"", 0.0},          {"abc", 0.0},    {"+3.25e-1x", 0.325},
    };
    for (const DoubleCase& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        EXPECT_DOUBLE_EQ(ReadDecimalDouble(c.text), c.value);
    }
    EXPECT_EQ(ReadDecimalDouble("1e999"), HUGE_VAL);
}

TEST(DecimalText, FormatsAsPrintfDoes)
{
    EXPECT_EQ(FormatDecimal(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(FormatDecimal(5000), "5000");
    EXPECT_EQ(FormatFixed(80.0, 3), "80.000");
    EXPECT_EQ(FormatFixed(2.3455, 3), "2.345") << "2.3455 is stored just below the half";
    EXPECT_EQ(FormatFixed(8.0045, 3), "8.005") << "8.0045 is stored just above the half";
    EXPECT_EQ(FormatFixed(0.25, 6), "0.250000");
    EXPECT_EQ(FormatFixed(-1.5, 0), "-2");
    EXPECT_EQ(FormatFixed(12.0, 6), "12.000000");
    EXPECT_EQ(FormatFixed(1e20, 3), "100000000000000000000.000");
}

} // namespace
