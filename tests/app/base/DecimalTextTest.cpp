/*
 * Checks the decimal text readers and formatters against tables of inputs. The lenient readers
 * take the longest leading decimal number, give 0 when there is none, and saturate at their type's
 * ends. ReadDecimalReal also refuses non-finite and non-decimal forms, and the strict Parse
 * readers take the whole text or nothing. One test runs the readers inside a decimal-comma locale
 * to show the point stays the separator, and the formatters are held to printf's output.
 */
#include "app/base/DecimalText.h"

#include "support/DecimalCommaLocale.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

// One lenient integer case: the text, and the 32-bit value ReadDecimalInt must give for it.
struct IntCase
{
    std::string text;
    std::int32_t value;
};

TEST(DecimalText, IntegersReadAsCsDecimalConversion)
{
    // Leading blanks and one sign are skipped, and reading stops at the first non-digit: "12.7"
    // gives 12, "300mm" gives 300, and "0x1F" stops after its 0. Text with no digit right after
    // the optional sign, such as "- 5", gives 0. Values past the 32-bit range saturate at its ends
    // instead of wrapping. The last literal is split so the 9 is not taken into the escape; its
    // NUL stops the digits, giving 7.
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
        {"99999999999", std::numeric_limits<std::int32_t>::max()},
        {"-99999999999", std::numeric_limits<std::int32_t>::min()},
        {"-99999999999999999999999", std::numeric_limits<std::int32_t>::min()},
        {std::string("7\0"
                     "9",
                     3),
         7},
    };
    for (const IntCase& c : cases) {
        // The quotes in the trace make leading blanks and empty text visible in a failure message.
        SCOPED_TRACE("'" + c.text + "'");
        EXPECT_EQ(ReadDecimalInt(c.text), c.value);
    }
    // ReadDecimalShort saturates at the 16-bit ends the same way: 70000 gives 32767.
    EXPECT_EQ(ReadDecimalShort("70000"), 32767) << "out of range saturates";
    EXPECT_EQ(ReadDecimalShort("-70000"), -32768);
    EXPECT_EQ(ReadDecimalShort("6"), 6);
    // Status words come as unsigned 32-bit decimals and must not saturate;
    // the 64-bit ends are where an unchecked accumulation would overflow.
    EXPECT_EQ(ReadDecimalLong("4294967295"), 4294967295LL);
    // Exactly the 64-bit maximum reads unchanged; one past it saturates instead of turning
    // negative.
    EXPECT_EQ(ReadDecimalLong("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(ReadDecimalLong("9223372036854775808"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(ReadDecimalLong("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(ReadDecimalLong("-99999999999999999999999"), std::numeric_limits<std::int64_t>::min());
    // Blanks after the digits are ignored like any other trailing text.
    EXPECT_EQ(ReadDecimalLong(" -12 "), -12);
}

struct DoubleCase
{
    std::string text;
    double value;
};

TEST(DecimalText, RealsReadAsCsRealConversion)
{
    // Reals follow the same leading-number rule, with an optional fraction and exponent. A comma
    // ends the number ("12,7" gives 12). An exponent marker with no digits after it is left out:
    // "1e" gives 1 and "2E+" gives 2. A fraction after the exponent is also left out, so "1e3.5"
    // gives 1000. A lone point or sign, or "+.e3", has no digits and gives 0.
    const std::vector<DoubleCase> cases = {
        {"80.000", 80.0},
        {" -2.5kHz", -2.5},
        {"1e3", 1000.0},
        {".5", 0.5},
        {"12,7", 12.0},
        {"", 0.0},
        {"abc", 0.0},
        {"+3.25e-1x", 0.325},
        {"5.", 5.0},
        {"1e", 1.0},
        {"2E+", 2.0},
        {"-.5e-1", -0.05},
        {".", 0.0},
        {"-", 0.0},
        {"+.e3", 0.0},
        {"1e3.5", 1000.0},
        // strtod's other forms are no decimal numbers: a reply "nan" is no NaN.
        {"nan", 0.0},
        {"-inf", 0.0},
        {"0x10", 0.0},
        {"0x1p4", 0.0},
    };
    for (const DoubleCase& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        // EXPECT_DOUBLE_EQ allows a few units of rounding, so values with no exact binary form,
        // like 0.325 and -0.05, still match.
        EXPECT_DOUBLE_EQ(ReadDecimalDouble(c.text), c.value);
    }
    // A decimal number too large for a double gives HUGE_VAL here rather than 0, unlike
    // ReadDecimalReal further down, which refuses it.
    EXPECT_EQ(ReadDecimalDouble("1e999"), HUGE_VAL);
}

// Controller replies as they come: every reader takes the same leading number.
TEST(DecimalText, RepliesReadTheSameAsIntegersAndReals)
{
    struct Case
    {
        const char* text;
        long integer;
        double real;
    };
    // All three readers see each reply, so the integer readers stop where the real reader goes on:
    // "3.75" is 3 and 3.75, and "-0.5e2x" is 0 and -50. Two signs, a leading letter or a
    // controller's error text give 0 for every reader.
    const Case cases[] = {
        {"", 0, 0.0},          {"42", 42, 42.0},    {"  \t\n-17", -17, -17.0},
        {"+8", 8, 8.0},        {"12abc", 12, 12.0}, {"3.75", 3, 3.75},
        {"-0.5e2x", 0, -50.0}, {"abc12", 0, 0.0},   {"- 5", 0, 0.0},
        {"+-5", 0, 0.0},       {"1,5", 1, 1.0},     {"Unrecognized command: I100", 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadDecimalLong(c.text), c.integer);
        EXPECT_EQ(ReadDecimalInt(c.text), c.integer);
        EXPECT_DOUBLE_EQ(ReadDecimalDouble(c.text), c.real);
    }
}

TEST(DecimalText, DecimalPointWhateverTheLocale)
{
    double real = 0;
    std::int64_t integer = 0;
    std::optional<double> parsed;
    {
        // The readers run only while this object lives inside the block; the results are checked
        // after it.
        const CDecimalCommaLocale locale;
        // Skipped, not failed, on a system that cannot make such a locale.
        if (!locale.Active())
            GTEST_SKIP() << "no locale with a decimal comma could be made";
        real = ReadDecimalDouble("1.5");
        // A comma still ends an integer, so "  -42,5" gives -42.
        integer = ReadDecimalLong("  -42,5");
        parsed = ParseDecimalReal("2.25");
    }
    EXPECT_DOUBLE_EQ(real, 1.5);
    EXPECT_EQ(integer, -42);
    EXPECT_EQ(parsed, 2.25);
}

// The results ReadDecimalReal must give with its default for no number (0), and with nullopt
// passed as that default.
struct RealCase
{
    const char* text;
    std::optional<double> whenNoneIsZero;
    std::optional<double> whenNoneIsNothing;
};

// A value read here is written back to the controller: "nan" or "inf" would
// be sent as such, and a garbled reply must not pass for a real 0.
TEST(DecimalText, ControllerRealsRefuseWhatTheControllerCannotTake)
{
    // When the text holds no number, the second argument decides the result: the default gives 0,
    // and nullopt gives nothing. Non-finite values, hex forms and an exponent that overflows give
    // nullopt either way, so no default can pass them off as a number.
    const RealCase cases[] = {
        {"2.5", 2.5, 2.5},
        {"  -10.0\r\n", -10.0, -10.0},
        {"+.5", 0.5, 0.5},
        {" 1.5e0x", 1.5, 1.5},
        {"0", 0.0, 0.0},
        {"", 0.0, std::nullopt},
        {"abc", 0.0, std::nullopt},
        {".", 0.0, std::nullopt},
        {"-", 0.0, std::nullopt},
        {"Unrecognized command", 0.0, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {" -Infinity", std::nullopt, std::nullopt},
        {"INF", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"1e999", std::nullopt, std::nullopt},
        {"-1e999", std::nullopt, std::nullopt},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        EXPECT_EQ(ReadDecimalReal(c.text), c.whenNoneIsZero);
        EXPECT_EQ(ReadDecimalReal(c.text, std::nullopt), c.whenNoneIsNothing);
    }
}

// Typed fields: a number with anything after it is refused, not cut short.
TEST(DecimalText, StrictReadersTakeTheWholeTextOrNothing)
{
    struct Case
    {
        const char* text;
        std::optional<double> real;
        std::optional<std::int32_t> integer;
    };
    // The whole text, with blanks allowed on either side, must be one number. The integer parser
    // takes only an integer within the 32-bit range, so it refuses "2.5" and "3000000000", which
    // the real parser accepts. The 32-bit minimum, "-2147483648", is taken.
    const Case cases[] = {
        {"12", 12.0, 12},
        {" \t-7 ", -7.0, -7},
        {"+8", 8.0, 8},
        {"2.5", 2.5, std::nullopt},
        {".5", 0.5, std::nullopt},
        {"-1e3", -1000.0, std::nullopt},
        {"2147483647", 2147483647.0, 2147483647},
        {"-2147483648", -2147483648.0, std::numeric_limits<std::int32_t>::min()},
        {"3000000000", 3e9, std::nullopt},
        {"12x", std::nullopt, std::nullopt},
        {"1 2", std::nullopt, std::nullopt},
        {"1,5", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"  ", std::nullopt, std::nullopt},
        {"+", std::nullopt, std::nullopt},
        {"+-5", std::nullopt, std::nullopt},
        {"--5", std::nullopt, std::nullopt},
        {"ten", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"1e999", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        EXPECT_EQ(ParseDecimalReal(c.text), c.real);
        EXPECT_EQ(ParseDecimalInt(c.text), c.integer);
    }
}

TEST(DecimalText, FormatsAsPrintfDoes)
{
    // -2147483647 - 1 writes the 32-bit minimum without the literal 2147483648, which would not
    // fit an int.
    EXPECT_EQ(FormatDecimal(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(FormatDecimal(5000), "5000");
    EXPECT_EQ(FormatFixed(80.0, 3), "80.000");
    // FormatFixed rounds the stored binary value, not the decimal as written, so each half case
    // goes the way its stored value lies.
    EXPECT_EQ(FormatFixed(2.3455, 3), "2.345") << "2.3455 is stored just below the half";
    EXPECT_EQ(FormatFixed(8.0045, 3), "8.005") << "8.0045 is stored just above the half";
    EXPECT_EQ(FormatFixed(0.25, 6), "0.250000");
    EXPECT_EQ(FormatFixed(-1.5, 0), "-2");
    EXPECT_EQ(FormatFixed(12.0, 6), "12.000000");
    // Large values are written in full, with no exponent form.
    EXPECT_EQ(FormatFixed(1e20, 3), "100000000000000000000.000");
}

} // namespace
