// Numbers written and read without the C library's locale: the same text on every desktop.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <random>
#include <string>

#include "platform/text.h"

namespace zw {
namespace {

// printf in the C locale is the reference for the written form.
std::string printfC(double v, int decimals, int width) {
    // Copied, since the text setlocale returns may be overwritten by the next call. The old locale
    // is put back before returning, so that the comparison does not change the program's state.
    const std::string old = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "C");
    char buf[512];
    std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, v);
    std::setlocale(LC_NUMERIC, old.c_str());
    return buf;
}

TEST(Numbers, FixedFormAsPrintfWritesItInTheCLocale) {
    struct Case {
        double v;
        int decimals, width;
        const char* expected;
    };
    // Exact ties go to the even digit: 2.5 gives 2, 0.125 gives 0.12 and 0.375 gives 0.38. A
    // negative value rounded to zero keeps its sign, and the width only pads on the left.
    const Case cases[] = {
        {1.5, 3, 0, "1.500"},
        {-0.6, 1, 5, " -0.6"},
        {2.5, 0, 0, "2"},
        {0.125, 2, 0, "0.12"},
        {0.375, 2, 0, "0.38"},
        {-0.04, 1, 0, "-0.0"},
        {1234567.891, 3, 14, "   1234567.891"},
        {1e20, 1, 0, "100000000000000000000.0"},
        {72.8, 3, 12, "      72.800"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatFixed(c.v, c.decimals, c.width), c.expected) << c.v;
        EXPECT_EQ(formatFixed(c.v, c.decimals, c.width), printfC(c.v, c.decimals, c.width));
    }
    // Ties and near-ties decided by the exact binary value, as printf decides them.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> any(-1e7, 1e7);
    for (int i = 0; i < 20000; ++i) {
        // Odd rounds take any value; even ones take thousandths plus 0.0005, for example 1.2345,
        // which lies close to a tie whenever d is 3. The fixed seed keeps the generator's sequence
        // the same in each run.
        const double v = i % 2 ? any(rng) : double(std::int64_t(any(rng))) / 1000 + 0.0005;
        const int d = i % 5;
        ASSERT_EQ(formatFixed(v, d, 11), printfC(v, d, 11)) << v;
    }
}

TEST(Numbers, DecimalsAndIntegersAreReadWholeOrNotAtAll) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    // A leading plus is accepted, but a comma, spaces, hex, inf, nan and a value too large for a
    // double are not.
    const Case cases[] = {
        {"-0.6", -0.6}, {"+0.6", 0.6}, {"6.5", 6.5}, {"12", 12.0},  {"6.5e2", 650.0}, {"0,6", {}},
        {"", {}},       {"-", {}},     {" 1", {}},   {"1 ", {}},    {"inf", {}},      {"nan", {}},
        {"0x10", {}},   {"1e400", {}}, {"++1", {}},  {"1.2.3", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseDecimal(c.text), c.expected) << c.text;
    EXPECT_EQ(parseInteger("-42"), -42);
    EXPECT_EQ(parseInteger("007"), 7);
    // The long number has 20 digits and does not fit in 64 bits; it must be refused, not wrapped
    // or clamped.
    for (const char* bad : {"", "4 2", "4.0", "+", "99999999999999999999", "x1"})
        EXPECT_EQ(parseInteger(bad), std::nullopt) << bad;
}

TEST(Numbers, AGermanLocaleChangesNothing) {
    const std::string old = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE locale";
    // Under this locale printf would write 1,500 and strtod would stop at the point in 0.6. Both
    // calls run before the old locale is restored, the checks after it.
    const std::string written = formatFixed(1.5, 3);
    const auto read = parseDecimal("0.6");
    std::setlocale(LC_NUMERIC, old.c_str());
    EXPECT_EQ(written, "1.500");
    EXPECT_EQ(read, 0.6);
}

}  // namespace
}  // namespace zw
