#include "link/ReplyNumbers.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

TEST(ReplyNumbers, ReadLikeCsDecimalConversions)
{
    struct Case
    {
        const char* text;
        long integer;
        double real;
    };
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

// Selects a locale that writes a decimal comma, compiling one into a
// temporary folder when the system has none installed (LOCPATH points the C
// library there). Returns the folder to remove, or nullopt when impossible.
std::optional<std::string> SelectDecimalCommaLocale()
{
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr)
        return std::string();
    char folder[] = "/tmp/veruda-localeXXXXXX";
    if (::mkdtemp(folder) == nullptr)
        return std::nullopt;
    const std::string command =
        std::string("localedef -i de_DE -f UTF-8 ") + folder + "/de_DE.UTF-8 >/dev/null 2>&1";
    [[maybe_unused]] const int status = std::system(command.c_str()); // warnings still make a locale
    ::setenv("LOCPATH", folder, 1);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        std::filesystem::remove_all(folder);
        return std::nullopt;
    }
    return std::string(folder);
}

TEST(ReplyNumbers, DecimalPointWhateverTheLocale)
{
    const std::optional<std::string> folder = SelectDecimalCommaLocale();
    if (!folder)
        GTEST_SKIP() << "no locale with a decimal comma could be made";
    // The C library itself now reads "1.5" as 1: the locale is really in force.
    const double plain = std::strtod("1.5", nullptr);
    const double real = ReplyToDouble("1.5");
    const long integer = ReplyToLong("  -42,5");
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LOCPATH");
    if (!folder->empty())
        std::filesystem::remove_all(*folder);
    EXPECT_DOUBLE_EQ(plain, 1.0);
    EXPECT_DOUBLE_EQ(real, 1.5);
    EXPECT_EQ(integer, -42);
}

} // namespace
