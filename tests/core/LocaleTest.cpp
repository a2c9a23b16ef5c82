/*
 * Runs number parsing, formatting and a whole calculation under a German C locale, to show that
 * output keeps its decimal comma and input accepts either separator whatever the process locale
 * is.
 */
#include "core/RateCalculator.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

#ifdef _WIN32
constexpr const char* kGermanLocale = "German_Germany.1252";
#else
constexpr const char* kGermanLocale = "de_DE.UTF-8";
#endif

// The GUI toolkit switches the process to the user's locale; under a German
// one the C library reads and writes a decimal comma. The texts must not change.
class GermanLocale : public testing::Test {
protected:
    void SetUp() override {
        // The returned name is copied because a later setlocale call may overwrite the buffer it
        // points to.
        m_saved = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, kGermanLocale), nullptr)
            << "locale " << kGermanLocale << " is missing; scripts/setup provides it";
    }
    void TearDown() override { std::setlocale(LC_ALL, m_saved.c_str()); }

private:
    std::string m_saved;
};

TEST_F(GermanLocale, ParseAndFormatKeepTheirSyntax) {
    CNumberText number(7);
    for (const char* text : {"1,5", "1.5", "1,5e0", "15D-1"}) {
        SCOPED_TRACE(text);
        number.Parse(text);
        EXPECT_EQ(number.GetValue(), 1.5);
    }
    // The point is taken as the decimal separator, so the following comma ends the number at
    // 1.234.
    number.Parse("1.234,5");
    EXPECT_EQ(number.GetValue(), 1.234);
    number.SetValue(1234567.125);
    EXPECT_STREQ(number.Format(3), "1234567,125");
    number.SetValue(1e20);
    EXPECT_STREQ(number.Format(1), "100000000000000000000,0");
}

TEST_F(GermanLocale, CalculationGivesTheSameTexts) {
    CRateCalculator calculator(7);
    CCalcRecord record;
    record.m_strKbKurs = "1.95955";
    record.m_strWertKurs = "1,95955";
    record.m_strWertBasis = "100.5";
    record.m_nNkBasis = 2;
    record.m_nNkWert = 3;
    // 100.5 / 1.95955 = 51.2873…, shown with m_nNkWert = 3 places as 51,287; the rate shows the
    // cap of 7 places.
    record = calculator.Calculate(record);
    EXPECT_EQ(record.m_strKbKurs, "1,9595500");
    EXPECT_EQ(record.m_strWertBasis, "100,50");
    EXPECT_EQ(record.m_strWertUmgerechnet, "51,287");
}

} // namespace
