// A currency's rate for a list's line by the rules alone: its own last
// publication a week back at most, a month's average, a fixed rate, the
// euro; and what can have none.
#include "rates/CurrencyRates.h"

#include "tests/rates/RatesFiles.h"

#include <gtest/gtest.h>

namespace {

using CurrencyProblem = CurrencyRate::Problem;

// The parse problem is not checked, so a malformed file shows only as wrong choices in the cases
// below.
CCurrencyRates CurrencyRatesOf(const std::string& days) {
    RatesProblem problem = RatesProblem::None;
    CCurrencyRates rates;
    rates.Add(CReferenceRates::FromXml(RatesFile(days), problem));
    return rates;
}

TEST(CurrencyRates, EachCurrencyItsOwnLastPublicationAWeekBack) {
    // The dollar has no rate on Monday the 5th (the service's NaN).
    const CCurrencyRates daily =
        CurrencyRatesOf(Day("2020-10-05", Rate("CHF", "1.0790")) +
                        Day("2020-10-02", Rate("CHF", "1.0780") + Rate("USD", "1.1700")));
    // One average for October, dated the month's first day; CHF has none in it, which gives
    // NoMonthAverage.
    const CCurrencyRates monthly = CurrencyRatesOf(Day("2020-10-01", Rate("USD", "1.1768")));
    const struct {
        const char* code;
        const char* day;
        bool monthly;
        const char* today;
        CurrencyProblem problem;
        const char* rate;
        // Checked only when set; for Ended it is the currency's last day although the rate is
        // empty.
        const char* of; // the rate's day
    } cases[] = {
        {"CHF", "2020-10-02", false, "2020-10-10", CurrencyProblem::None, "1.0780", "2020-10-02"},
        {"CHF", "2020-10-04", false, "2020-10-10", CurrencyProblem::None, "1.0780", "2020-10-02"},
        {"CHF", "2020-10-05", false, "2020-10-10", CurrencyProblem::None, "1.0790", "2020-10-05"},
        {"USD", "2020-10-05", false, "2020-10-10", CurrencyProblem::None, "1.1700", "2020-10-02"},
        {"USD", "2020-10-09", false, "2020-10-10", CurrencyProblem::None, "1.1700", "2020-10-02"},
        {"USD", "2020-10-10", false, "2020-10-10", CurrencyProblem::NoneInTheWeek, "", nullptr},
        {"CHF", "2020-10-01", false, "2020-10-10", CurrencyProblem::NoneInTheWeek, "", nullptr},
        // Today, a working day: its publication may still come. A Saturday
        // has none to wait for.
        {"CHF", "2020-10-07", false, "2020-10-07", CurrencyProblem::NotYetPublished, "", nullptr},
        {"CHF", "2020-10-05", false, "2020-10-05", CurrencyProblem::None, "1.0790", "2020-10-05"},
        {"CHF", "2020-10-10", false, "2020-10-10", CurrencyProblem::None, "1.0790", "2020-10-05"},
        {"EUR", "2020-10-05", false, "2020-10-10", CurrencyProblem::None, "1", "2020-10-05"},
        {"DEM", "2020-10-05", false, "2020-10-10", CurrencyProblem::None, "1.95583", "1999-01-01"},
        {"HRK", "2022-12-30", false, "2023-02-01", CurrencyProblem::NoneInTheWeek, "", nullptr},
        {"HRK", "2023-01-02", false, "2023-02-01", CurrencyProblem::None, "7.53450", "2023-01-01"},
        {"XYZ", "2020-10-05", false, "2020-10-10", CurrencyProblem::UnknownCurrency, "", nullptr},
        {"CHF", "2020-10-11", false, "2020-10-10", CurrencyProblem::FutureDay, "", nullptr},
        {"CHF", "1999-01-03", false, "2020-10-10", CurrencyProblem::BeforeFirstRates, "", nullptr},
        {"DEM", "1998-12-31", false, "2020-10-10", CurrencyProblem::BeforeFirstRates, "", nullptr},
        {"RUB", "2023-06-15", false, "2023-07-01", CurrencyProblem::Ended, "", "2022-03-01"},
        {"USD", "2020-10-31", true, "2020-11-02", CurrencyProblem::None, "1.1768", "2020-10-01"},
        {"CHF", "2020-10-31", true, "2020-11-02", CurrencyProblem::NoMonthAverage, "", nullptr},
        {"USD", "2020-10-02", true, "2020-10-31", CurrencyProblem::MonthNotEnded, "", nullptr},
        {"RUB", "2022-04-01", true, "2023-01-01", CurrencyProblem::Ended, "", "2022-03-01"},
        {"DEM", "2020-10-02", true, "2020-11-02", CurrencyProblem::None, "1.95583", "1999-01-01"},
        {"USD", "1998-12-31", true, "2020-11-02", CurrencyProblem::BeforeFirstRates, "", nullptr},
    };
    // USD on 2020-10-09 still takes 2020-10-02, seven days back; on 2020-10-10 that day is eight
    // back, so NoneInTheWeek. CHF on 2020-10-01 has nothing on or before it in the data, also
    // NoneInTheWeek, while 1999-01-03 lies before any publication at all and gives
    // BeforeFirstRates.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.day << (c.monthly ? " month" : "")
                                        << ", today " << c.today);
        // The flag picks the daily or the monthly table and is passed on as well, so each case's
        // rules and data match.
        const CurrencyRate choice = ChooseCurrencyRate(c.monthly ? &monthly : &daily, c.code,
                                                       *CCalendarDate::FromIso(c.day), c.monthly,
                                                       *CCalendarDate::FromIso(c.today));
        EXPECT_EQ(choice.problem, c.problem);
        // Empty whenever the case has a problem, Ended included.
        EXPECT_EQ(choice.rate, c.rate);
        if (c.of != nullptr) {
            EXPECT_EQ(choice.day.Iso(), c.of);
        }
    }
}

// Without the published rates, only what needs them waits: the list asks
// the data service for exactly those.
TEST(CurrencyRates, WithoutRatesOnlyPublishedOnesAreNeeded) {
    // Later than every case's day, so no case is a future day or one still waiting for its
    // publication.
    const CCalendarDate today = *CCalendarDate::FromIso("2026-12-17");
    const struct {
        const char* code;
        const char* day;
        CurrencyProblem problem;
    } cases[] = {
        {"CHF", "2020-10-05", CurrencyProblem::NeedsRates},
        {"EUR", "2020-10-05", CurrencyProblem::None},
        {"DEM", "2020-10-05", CurrencyProblem::None},
        {"RUB", "2023-06-15", CurrencyProblem::Ended},
        {"HRK", "2018-05-02", CurrencyProblem::NeedsRates},
        {"QQQ", "2020-10-05", CurrencyProblem::UnknownCurrency},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.day);
        // With no rates at all, only a currency whose rate comes from publications reports
        // NeedsRates: CHF, and HRK in 2018, before its euro day. The euro, DEM's fixed rate, RUB's
        // end and an unknown code are decided without them.
        EXPECT_EQ(ChooseCurrencyRate(nullptr, c.code, *CCalendarDate::FromIso(c.day), false, today)
                      .problem,
                  c.problem);
    }
}

} // namespace
