// The number-text helper gives exactly what <charconv> gives where the standard library has it.
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/NumberText.h"

namespace sprout {
namespace {

template <class Number>
std::string Reference(Number value) {
    // Plain to_chars gives the shortest text that reads back as the same value, at most 24
    // characters for a double, so 64 is enough and the error code can go unread.
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

TEST(NumberText, ShortestTextMatchesToCharsOnChosenValues) {
    // Some values sit where the form switches: 100000 comes out as "1e+05", which is shorter,
    // while 600 stays in fixed form. 5e-324 is the smallest positive double, and 9007199254740993
    // has no double of its own and becomes 9007199254740992.
    const double doubles[] = {0.0, -0.0, 1, -1, 0.1, 0.3, 1.0 / 3, 100000, 1e15, 1e16, 1e17, 1e20, 1e21, 123456789012,
                              1e-5, 1.5e-7, 0.0001, 5e-324, 1.7976931348623157e308, 2.2250738585072014e-308, 600,
                              8192, 1.34, 1e22, 9007199254740993.0, 0.000123456};
    for (double v : doubles) EXPECT_EQ(ShortestText(v), Reference(v)) << v;
    // A float needs its own shortest digits: 1.6f must give "1.6", where the same value widened to
    // double would need 1.600000023841858.
    const float floats[] = {0.0f, 1.6f, 1.33f, 1.34f, 5.5f, 7.0f, 0.8f, 1e10f, 1e-10f, 16777216.0f, 3.4028235e38f,
                            1.4e-45f, 0.75f, 1234567.0f};
    for (float v : floats) EXPECT_EQ(ShortestText(v), Reference(v)) << v;
    EXPECT_EQ(ShortestText(std::numeric_limits<double>::infinity()), "inf");
}

TEST(NumberText, ShortestTextMatchesToCharsOnRandomBitPatterns) {
    // The fixed seed gives the same numbers on each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        const uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        // Random bits reach very large and very small exponents, but also give infinities and
        // NaNs, which are left out.
        if (std::isfinite(d)) ASSERT_EQ(ShortestText(d), Reference(d)) << bits;
        const uint32_t bits32 = static_cast<uint32_t>(bits >> 17);
        float f;
        std::memcpy(&f, &bits32, sizeof f);
        if (std::isfinite(f)) ASSERT_EQ(ShortestText(f), Reference(f)) << bits32;
        // Numbers of a replay's or layout's size, where the fixed form usually wins.
        const double ordinary = std::ldexp(static_cast<double>(bits >> 11), -40) - 4096;
        // bits >> 11 is below 2^53 and so exact in a double. Scaling by 2^-40 brings it below
        // 8192, and the subtraction centres the range on zero, from -4096 to just under 4096.
        ASSERT_EQ(ShortestText(ordinary), Reference(ordinary)) << ordinary;
    }
}

TEST(NumberText, ReadDecimalTakesWhatFromCharsTakes) {
    struct Case {
        const char* text;
        bool read;
        double value;
    };
    const Case cases[] = {
        {"0", true, 0},       {"-1.5", true, -1.5},   {".5", true, 0.5},     {"1.", true, 1},
        {"2e3", true, 2000},  {"2E-3", true, 0.002},  {"1e+2", true, 100},   {"0.1", true, 0.1},
        {"", false, 0},       {"-", false, 0},        {".", false, 0},       {"+1", false, 0},
        {" 1", false, 0},     {"1 ", false, 0},       {"1e", false, 0},      {"1e+", false, 0},
        {"0x10", false, 0},   {"1,5", false, 0},      {"--1", false, 0},     {"1e400", false, 0},
        {"1e-400", false, 0}, {"inf", false, 0},      {"nan", false, 0},     {"12a", false, 0},
    };
    for (const Case& c : cases) {
        // No case expects -99, so a reader that reports success without storing a number fails.
        // After a refusal the value is not looked at.
        double value = -99;
        EXPECT_EQ(ReadDecimal(c.text, value), c.read) << c.text;
        if (c.read) EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(NumberText, ReadDecimalPrefixStopsWhereFromCharsStops) {
    const char* texts[] = {"2.5px", "10,20", "-3 4", "1e5x", "1e", "1e+", "1E-2;", ".5.5", "7", "-.5e1e"};
    for (const char* text : texts) {
        const std::string_view view(text);
        double expected = 0, value = 0;
        const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), expected);
        size_t length = 0;
        ASSERT_EQ(ReadDecimalPrefix(view, value, length), error == std::errc()) << text;
        // An unfinished exponent is not part of the number: "1e+" gives 1 with length 1, while
        // "-.5e1e" gives -5 with length 5.
        EXPECT_EQ(length, static_cast<size_t>(end - view.data())) << text;
        EXPECT_EQ(value, expected) << text;
    }
    double value = 0;
    size_t length = 0;
    for (const char* none : {"", "-", ".", "-.", "px", "+1", " 1", "e5"})
        EXPECT_FALSE(ReadDecimalPrefix(none, value, length)) << none;
}

TEST(NumberText, ReadDecimalReadsBackEveryShortestText) {
    std::mt19937_64 random(11);
    for (int i = 0; i < 5000; ++i) {
        const uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        // ReadDecimal refuses "inf" and "nan", so only finite values can make the round trip.
        if (!std::isfinite(d)) continue;
        double back = 0;
        ASSERT_TRUE(ReadDecimal(ShortestText(d), back)) << ShortestText(d);
        ASSERT_EQ(back, d);
    }
}

}  // namespace
}  // namespace sprout
