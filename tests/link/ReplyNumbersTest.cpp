/*
 * Checks the helpers that read numbers from reply text: leading whitespace and one sign are
 * accepted, reading stops at the first character that cannot continue the number, text without a
 * number gives 0, out-of-range values clamp to the type's limits, and the decimal point is "."
 * even under a locale with a decimal comma.
 */
#include "link/ReplyNumbers.h"

#include "support/DecimalCommaLocale.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(ReplyNumbers, ReadLikeCsDecimalConversions)
{
    struct Case
    {
        const char* text;
        long integer;
        double real;
    };
    // "3.75" gives 3 as an integer, and "-0.5e2x" gives 0 as an integer but -50 as a real, since
    // only the real conversion reads the fraction and exponent.
    const Case cases[] = {
        {"", 0, 0.0},          {"42", 42, 42.0},    {"  \t\n-17", -17, -17.0},
        {"+8", 8, 8.0},        {"12abc", 12, 12.0}, {"3.75", 3, 3.75},
        {"-0.5e2x", 0, -50.0}, {"abc12", 0, 0.0},   {"- 5", 0, 0.0},
        {"+-5", 0, 0.0},       {"1,5", 1, 1.0},     {"Unrecognized command: I100", 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReplyToLong(c.text), c.integer);
        EXPECT_EQ(ReplyToInt32(c.text), c.integer);
        EXPECT_DOUBLE_EQ(ReplyToDouble(c.text), c.real);
    }
    EXPECT_EQ(ReplyToLong(nullptr), 0);
    EXPECT_EQ(ReplyToDouble(std::string("2.5")), 2.5);
}

TEST(ReplyNumbers, Int32ClampsInsteadOfWrapping)
{
    EXPECT_EQ(ReplyToInt32("99999999999"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(ReplyToInt32("-99999999999"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(ReplyToInt32("2147483647"), 2147483647);
    EXPECT_EQ(ReplyToLong("99999999999999999999999"), std::numeric_limits<long>::max());
}

TEST(ReplyNumbers, DecimalPointWhateverTheLocale)
{
    double real = 0;
    long integer = 0;
    {
        // The locale lasts only for this block, so the assertions below run after it is gone; if
        // none can be made the test is skipped.
        const CDecimalCommaLocale locale;
        if (!locale.Active())
            GTEST_SKIP() << "no locale with a decimal comma could be made";
        real = ReplyToDouble("1.5");
        // A comma ends the integer even under this locale, so "  -42,5" gives -42.
        integer = ReplyToLong("  -42,5");
    }
    EXPECT_DOUBLE_EQ(real, 1.5);
    EXPECT_EQ(integer, -42);
}

} // namespace
