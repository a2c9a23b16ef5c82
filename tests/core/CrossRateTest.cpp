#include "core/CrossRate.h"

#include <gtest/gtest.h>

namespace {

struct CrossCase {
    const char* base;
    const char* value;
    const char* text;
    int significant;
};

// Expectations from an exact decimal quotient rounded half up (checked with
// a decimal library at 100 digits).
constexpr CrossCase kCrossCases[] = {
    {"1.0432", "1", "1,0432000", 8},
    {"1", "1.0432", "0,9585890", 7}, // 0.95858895|7: the eighth digit carries
    {"161.27", "1.0432", "154,5916411", 10},
    {"7.4609", "0.83215", "8,9658115", 8},
    {"2", "3", "0,6666667", 7},
    {"0.85", "0.85", "1,0000000", 8},
    {"1", "17043.55", "0,0000587", 3}, // euro per rupiah: few digits left
    // Boundary pairs: exactly half a unit of the last place goes up, a hair below stays.
    {"1.00000005", "1", "1,0000001", 8},
    {"1.00000004999", "1", "1,0000000", 8},
    {"0.00000005", "1", "0,0000001", 1},
    {"0.000000049", "1", "0,0000000", 0},
    // The base has far more places than the value: the scale divides the quotient.
    {"0.000000000001", "100000000", "0,0000000", 0},
    // The longest texts allowed: the division stays within 64 bits.
    {"123456789012345678", "0.00000000000000001", "12345678901234567800000000000000000,0000000",
     42},
};

TEST(CrossRate, IsTheExactQuotientRoundedHalfUp) {
    for (const CrossCase& c : kCrossCases) {
        SCOPED_TRACE(std::string(c.base) + " / " + c.value);
        const std::optional<CCrossRate> rate = CCrossRate::Of(c.base, c.value);
        ASSERT_TRUE(rate.has_value());
        EXPECT_EQ(rate->Text(), c.text);
        EXPECT_EQ(rate->SignificantDigits(), c.significant);
    }
}

// A shorter text of the same quotient, as a chart's axis shows it: rounded
// from the exact quotient, not from the seven places (0,88904999 and
// 0,8890500 differ on four places).
TEST(CrossRate, RoundsTheExactQuotientToAnyPlaces) {
    const struct {
        const char* base;
        const char* value;
        int places;
        const char* text;
    } cases[] = {
        {"1", "1.0432", 4, "0,9586"},
        {"0.88904999", "1", 4, "0,8890"}, // seven places would give 0,8890500
        {"0.88905", "1", 4, "0,8891"},    // exactly half goes up
        {"17043.55", "1", 0, "17044"},
        {"17043.49", "1", 0, "17043"},
        {"1", "17043.55", 8, "0,00005867"},
        {"0.4", "1", 0, "0"},
        {"1", "3", 7, "0,3333333"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " / " + c.value + " to " + std::to_string(c.places));
        EXPECT_EQ(CCrossRate::Rounded(c.base, c.value, c.places), c.text);
    }
    EXPECT_EQ(CCrossRate::Rounded("1", "0", 4), std::nullopt);
    EXPECT_EQ(CCrossRate::Rounded("1", "1", -1), std::nullopt);
}

TEST(CrossRate, TakesOnlyPlainPositiveDecimals) {
    const struct {
        const char* text;
        bool plain;
    } cases[] = {
        {"1.0432", true},
        {"161.27", true},
        {"007", true},
        {"17043.55", true},
        {"123456789012345678", true},    // 18 digits
        {"1234567890.12345678", true},   // 18 digits with a point
        {"1234567890123456789", false},  // 19 digits
        {"0.000000000000000001", false}, // 19 digits
        {"0", false},
        {"0.000", false},
        {"-1.5", false},
        {"+1.5", false},
        {"1e3", false},
        {"1E3", false},
        {"", false},
        {".", false},
        {"1.", false},
        {".5", false},
        {"1,5", false},
        {" 1.5", false},
        {"1.5 ", false},
        {"1.2.3", false},
        {"USD", false},
        {"0x10", false},
        {"inf", false},
        {"NaN", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CCrossRate::IsPlainPositiveDecimal(c.text), c.plain);
        EXPECT_EQ(CCrossRate::Of(c.text, "1").has_value(), c.plain);
        EXPECT_EQ(CCrossRate::Of("1", c.text).has_value(), c.plain);
    }
}

} // namespace
