#include "core/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <limits>
#include <random>
#include <regex>
#include <string>

namespace {

struct FormatCase {
    double value;
    int places;
    const char* text;
};

void ExpectFormats(CNumberText& number, const FormatCase& c) {
    SCOPED_TRACE(testing::Message()
                 << std::setprecision(17) << c.value << " with " << c.places << " places");
    number.SetValue(c.value);
    EXPECT_STREQ(number.Format(c.places), c.text);
    EXPECT_EQ(number.GetValue(), c.value) << "Format must not change the value";
}

TEST(NumberTextFormat, RoundsHalfUpOnceAtThePlaces) {
    const FormatCase cases[] = {
        {1.95955, 5, "1,95955"},
        {1.95955, 7, "1,9595500"},
        {1.95955, 9, "1,9595500"}, // count above the cap shows the cap
        {1.95955, 0, "2"},
        {0.0, 2, "0,00"},
        {51.0321247, 2, "51,03"},
        // Boundary pairs: a rest below half a unit of the last place goes
        // down, however many 4s follow; a half goes up.
        {1.2349, 2, "1,23"},
        {1.235, 2, "1,24"},
        {1.2345, 2, "1,23"},
        {1.2344445, 2, "1,23"},
        {48.8249, 2, "48,82"},
        {48.825, 2, "48,83"},
        {2.5, 0, "3"},
        {2.4999999, 0, "2"},
        {0.45, 0, "0"},
        {0.4444445, 0, "0"},
        // The first rounding at the cap takes a double's binary noise away:
        // 2.675, 1.005 and 0.125 lie just below their halves as doubles.
        {2.675, 2, "2,68"},
        {1.005, 2, "1,01"},
        {0.125, 2, "0,13"},
        // Carries reach the integer part; decimals are filled with zeros on the left.
        {99.995, 2, "100,00"},
        {0.995, 2, "1,00"},
        {0.9949, 2, "0,99"},
        {0.05, 2, "0,05"},
        {0.000005, 5, "0,00001"},
        // Eight single multiplications by 10 leave this just below the half;
        // a fused multiply-add or wider intermediates would carry (…574).
        {99999.16955735, 7, "99999,1695573"},
        // Large values with 7 places are written from the integer at the cap,
        // not from the double's fraction scaled up again (…4039998, …0099999).
        {1139694297.404, 7, "1139694297,4040000"},
        {1497981563.01, 7, "1497981563,0100000"},
        {2147483647.0, 0, "2147483647"},
    };
    CNumberText number(7);
    for (const FormatCase& c : cases) {
        ExpectFormats(number, c);
    }
}

TEST(NumberTextFormat, NegativeValuesRoundTheMagnitude) {
    const FormatCase cases[] = {
        {-0.5, 2, "-0,50"},  {-1.2345, 2, "-1,23"},   {-1.235, 2, "-1,24"}, {-0.125, 2, "-0,13"},
        {-0.001, 2, "0,00"}, // all zeros: no sign
        {-0.0, 0, "0"},      {-99.995, 2, "-100,00"}, {-2147483647.0, 0, "-2147483647"},
    };
    CNumberText number(7);
    for (const FormatCase& c : cases) {
        ExpectFormats(number, c);
    }
}

TEST(NumberTextFormat, LargeValuesKeepAllIntegerDigits) {
    const FormatCase cases[] = {
        {2147483648.0, 0, "2147483648"},
        {2147483647.999, 2, "2147483648,00"},
        {4294967296.125, 3, "4294967296,125"},
        {4294967296.125, 2, "4294967296,13"},
        {1e15 + 0.5, 1, "1000000000000000,5"},
        {9007199254740993.0, 2, "9007199254740992,00"}, // the double nearest 2^53+1
        {1e20, 2, "100000000000000000000,00"},
        {-1.8446744073709552e19, 0, "-18446744073709551616"},
    };
    CNumberText number(7);
    for (const FormatCase& c : cases) {
        ExpectFormats(number, c);
    }
}

// A text never outgrows the 24 characters of a dialog field: the longest text
// that still shows digits, and the next value up, for each shape of text.
TEST(NumberTextFormat, TextsLongerThanAFieldShowOverflow) {
    const char* overflow = CNumberText::kOverflowText;
    const FormatCase cases[] = {
        {9999999999999998.0, 7, "9999999999999998,0000000"}, // 16 + 1 + 7 characters
        {1e16, 7, overflow},
        {-999999999999999.875, 7, "-999999999999999,8750000"},
        {-1e15, 7, overflow},
        {999999999999999872.0, 5, "999999999999999872,00000"},
        {1e18, 5, overflow},
        {999999999999999868928.0, 2, "999999999999999868928,00"},
        {1e21, 2, overflow},
        {1e24, 0, "999999999999999983222784"}, // the double nearest 10^24 lies below it
        {1.0000000000000001e24, 0, overflow},
        {-1e23, 0, "-99999999999999991611392"},
        {-1.0000000000000001e23, 0, overflow},
        {-DBL_MAX, 7, overflow},
        {1e308, 7, overflow},
    };
    CNumberText number(7);
    for (const FormatCase& c : cases) {
        ExpectFormats(number, c);
        EXPECT_LE(std::strlen(number.Format(c.places)), 24u);
    }
}

TEST(NumberTextFormat, NonFiniteValuesShowOverflow) {
    CNumberText number(7);
    for (double value : {HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(value);
        number.SetValue(value);
        EXPECT_STREQ(number.Format(2), "\xC3\x9C"
                                       "berlauf");
        number.Parse(number.Format(2));
        EXPECT_EQ(number.GetValue(), 0.0);
    }
}

TEST(NumberTextFormat, CapAndCountsOutsideTheirRange) {
    struct CapCase {
        int cap;
        double value;
        int places;
        const char* text;
    };
    const CapCase cases[] = {
        {12, 1.95955, 12, "1,9595500000"},     // cap limited to 10
        {10, 0.987654321, 10, "0,9876543210"}, // decimals above 2^31 need 64 bits
        {10, 0.99999999994, 10, "0,9999999999"},
        // The integer at a cap of 10 passes 64 bits from about 1.8e9 on.
        {10, 2000000000.0, 10, "2000000000,0000000000"},
        {10, 1999999999.5, 0, "2000000000"},
        {10, 2147483647.75, 0, "2147483648"},
        {7, 1.95955, -1, "1,9595500"}, // a negative count shows the cap
        {7, 1.95955, -2147483647 - 1, "1,9595500"},
        {-3, 2.5, 2, "3"}, // a cap below 0 counts as 0
        {0, 0.4, 0, "0"},
    };
    for (const CapCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "cap " << c.cap);
        CNumberText number(c.cap);
        ExpectFormats(number, {c.value, c.places, c.text});
    }
}

struct ParseCase {
    const char* text;
    double value;
};

TEST(NumberTextParse, LeadingNumberWithCommaOrPoint) {
    const ParseCase cases[] = {
        {"1,95955", 1.95955},
        {"1.95955", 1.95955},
        {"", 0.0},
        {" \t\n\v\f\r", 0.0},
        {"-", 0.0},
        {"+", 0.0},
        {",", 0.0},
        {"abc", 0.0},
        {"12abc", 12.0},
        {"1,2,3", 1.2},
        {"1.234,5", 1.234},
        {" 5", 5.0},
        {"5 ", 5.0},
        {"\t\r\n+7", 7.0},
        {"1 000", 1.0},
        {"-1,5", -1.5},
        {",5", 0.5},
        {"5,", 5.0},
        {"-,5", -0.5},
        {"007,50", 7.5},
        {"1e3", 1000.0},
        {"1d3", 1000.0},
        {"1E+2", 100.0},
        {"1D-2", 0.01},
        {"2,5e1", 25.0},
        {"1e", 1.0},
        {"1e+", 1.0},
        {"1ex5", 1.0},
        {"1,e2", 100.0},
        {",e2", 0.0},
        {"0x1A", 0.0},
        {"inf", 0.0},
        {"-infinity", 0.0},
        {"nan", 0.0},
        {"\xC3\x9C"
         "berlauf",
         0.0},
        {"1e400", HUGE_VAL},
        {"-1e400", -HUGE_VAL},
        {"1e99999999999999999999", HUGE_VAL},
        {"1e-400", 0.0},
        {"4e-320", 0.0}, // subnormal
        {"2,2250738585072014e-308", DBL_MIN},
        {"1,7976931348623157e308", DBL_MAX},
        {"0,0000000000000000000000000000000000000000000000000000000000000000000000000000001e80",
         10.0},
        {"100000000000000000000000000000000000000000000000000000000000000000000000000e-74", 1.0},
        {"9007199254740993", 9007199254740992.0}, // ties to even
    };
    CNumberText number(7);
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
        number.SetValue(-42.0);
        number.Parse(c.text);
        EXPECT_EQ(number.GetValue(), c.value);
    }
}

// What a formatted text shows, read by the C library in the "C" locale.
double ReferenceValue(std::string text) {
    for (char& c : text) {
        if (c == ',') {
            c = '.';
        }
    }
    return std::strtod(text.c_str(), nullptr);
}

TEST(NumberTextProperty, FormattedTextsReadBackAndKeepTheirPlaces) {
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> mantissa(0.0, 1.0);
    std::uniform_int_distribution<int> magnitude(-9, 12);
    std::uniform_int_distribution<int> placesAsked(-1, 11);
    const std::regex shape("-?(0|[1-9][0-9]*)(,[0-9]+)?");
    for (int cap : {7, 10}) {
        CNumberText number(cap);
        for (int i = 0; i < 200000; ++i) {
            double value = mantissa(random) * std::pow(10.0, magnitude(random));
            if (i % 3 == 0) {
                value = -value;
            }
            const int asked = placesAsked(random);
            const int places = (asked < 0 || asked > cap) ? cap : asked;
            number.SetValue(value);
            const std::string text = number.Format(asked);
            SCOPED_TRACE(testing::Message() << std::setprecision(17) << value << " with " << asked
                                            << " places, cap " << cap << ": " << text);
            ASSERT_TRUE(std::regex_match(text, shape));
            const std::size_t comma = text.find(',');
            const std::size_t shownPlaces =
                comma == std::string::npos ? 0 : text.size() - comma - 1;
            ASSERT_EQ(shownPlaces, static_cast<std::size_t>(places));

            number.Parse(text);
            const double shown = number.GetValue();
            ASSERT_EQ(shown, ReferenceValue(text));
            // One rounding moves a value by at most half a unit of the last
            // place (and the first rounding at the cap by half a unit there).
            const double unit = std::pow(10.0, -places);
            const double capUnit = std::pow(10.0, -cap);
            ASSERT_LE(std::fabs(shown - value),
                      0.5 * unit + 0.5 * capUnit + 1e-15 * std::fabs(value));
            ASSERT_EQ(text[0] == '-', shown != 0.0 && value < 0.0);
        }
    }
}

} // namespace
