// The rate of a pair on a day, by the rules alone: no window, no server.
#include "rates/RateChoice.h"

#include "tests/rates/RatesFiles.h"

#include <gtest/gtest.h>

namespace {

using Problem = RateChoice::Problem;

// A Thursday and a Friday, the 27th the newest; the 28th is a Saturday.
const CReferenceRates kRates = [] {
    RatesProblem problem = RatesProblem::None;
    return CReferenceRates::FromXml(
        RatesFile(Day("2026-11-27", Rate("USD", "1.0432") + Rate("JPY", "161.27") +
                                        Rate("IDR", "17043.55") + Rate("BIG", "999999999")) +
                  Day("2026-11-26", Rate("USD", "1.0401") + Rate("JPY", "160.9"))),
        problem);
}();
const CCalendarDate kToday = *CCalendarDate::FromIso("2026-11-28");

TEST(RateChoice, TakesThePublicationOfTheDayOrTheLastBefore) {
    const struct {
        const char* base;
        const char* value;
        const char* typed;
        Problem problem;
        const char* rate;  // null: none
        const char* day;   // of the publication
        const char* asked; // the typed day, or today
        bool fewDigits;
    } cases[] = {
        {"USD", "EUR", "", Problem::None, "1,0432000", "27.11.2026", "28.11.2026", false},
        {"USD", "EUR", "  ", Problem::None, "1,0432000", "27.11.2026", "28.11.2026", false},
        {"USD", "EUR", "26.11.2026", Problem::None, "1,0401000", "26.11.2026", "26.11.2026", false},
        {"USD", "EUR", "28.11.26", Problem::None, "1,0432000", "27.11.2026", "28.11.2026", false},
        {"EUR", "USD", "", Problem::None, "0,9585890", "27.11.2026", "28.11.2026", false},
        {"JPY", "USD", "", Problem::None, "154,5916411", "27.11.2026", "28.11.2026", false},
        {"USD", "USD", "", Problem::None, "1,0000000", "27.11.2026", "28.11.2026", false},
        {"EUR", "IDR", "", Problem::None, "0,0000587", "27.11.2026", "28.11.2026", true},
        {"EUR", "BIG", "", Problem::RoundsToZero, nullptr, "27.11.2026", "28.11.2026", false},
        {"USD", "IDR", "26.11.2026", Problem::CurrencyMissing, nullptr, "26.11.2026", "26.11.2026",
         false},
        {"USD", "EUR", "25.11.2026", Problem::BeforeTheRates, nullptr, "01.01.1970", "25.11.2026",
         false},
        // The first publication is the boundary: before it there can be no rate.
        {"USD", "EUR", "04.01.1999", Problem::BeforeTheRates, nullptr, "01.01.1970", "04.01.1999",
         false},
        {"USD", "EUR", "03.01.1999", Problem::BeforeFirstRates, nullptr, "01.01.1970", "03.01.1999",
         false},
        {"USD", "EUR", "29.11.2026", Problem::FutureDay, nullptr, "01.01.1970", "29.11.2026",
         false},
        {"USD", "EUR", "31.11.2026", Problem::NoSuchDay, nullptr, "01.01.1970", "28.11.2026",
         false},
        {"USD", "EUR", "morgen", Problem::DateForm, nullptr, "01.01.1970", "28.11.2026", false},
        {"", "EUR", "", Problem::NothingToChoose, nullptr, "01.01.1970", "28.11.2026", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.base) + "/" + c.value + " " + c.typed);
        const RateChoice choice = ChooseRate(kRates, c.base, c.value, c.typed, kToday);
        EXPECT_EQ(choice.problem, c.problem);
        ASSERT_EQ(choice.rate.has_value(), c.rate != nullptr);
        if (c.rate != nullptr) {
            EXPECT_EQ(choice.rate->Text(), c.rate);
        }
        EXPECT_EQ(choice.day.German(), c.day);
        EXPECT_EQ(choice.asked.German(), c.asked);
        EXPECT_EQ(choice.FewDigits(), c.fewDigits);
    }
    EXPECT_EQ(ChooseRate(kRates, "USD", "IDR", "26.11.2026", kToday).missing, "IDR");
    EXPECT_EQ(ChooseRate(kRates, "EUR", "IDR", "", kToday).reversed->Text(), "17043,5500000");
    EXPECT_EQ(ChooseRate({}, "USD", "EUR", "", kToday).problem, Problem::NothingToChoose);
}

} // namespace
