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

// A currency that took the euro has its fixed rate from its euro day on:
// against the euro without a publication, against another currency through
// the euro with that one's rate of the day; two of them have none between
// them. Before its euro day it is a currency of the publications as any.
TEST(RateChoice, AFixedRateFromTheEuroDayOn) {
    RatesProblem problem = RatesProblem::None;
    const CReferenceRates rates = CReferenceRates::FromXml(
        RatesFile(Day("2026-11-27", Rate("USD", "1.0432") + Rate("BGN", "1.9500")) +
                  Day("2022-12-30", Rate("USD", "1.0666") + Rate("HRK", "7.5365"))),
        problem);
    const struct {
        const char* base;
        const char* value;
        const char* typed;
        Problem problem;
        const char* rate; // null: none
        const char* day;
        bool fixedPair;
    } cases[] = {
        {"DEM", "EUR", "", Problem::None, "1,9558300", "28.11.2026", true},
        {"EUR", "DEM", "01.01.1999", Problem::None, "0,5112919", "01.01.1999", true},
        {"ITL", "EUR", "02.01.99", Problem::None, "1936,2700000", "02.01.1999", true},
        {"DEM", "USD", "", Problem::None, "1,8748370", "27.11.2026", false}, // 1.95583 / 1.0432
        {"DEM", "FRF", "", Problem::BothFixed, nullptr, "01.01.1970", false},
        {"DEM", "DEM", "", Problem::None, "1,0000000", "27.11.2026", false},
        // Bulgaria took the euro on 01.01.2026: the fixed rate, whatever a file says.
        {"BGN", "EUR", "", Problem::None, "1,9558300", "28.11.2026", true},
        {"HRK", "EUR", "30.12.2022", Problem::None, "7,5365000", "30.12.2022", false},
        {"HRK", "EUR", "31.12.2022", Problem::None, "7,5365000", "30.12.2022", false},
        {"HRK", "EUR", "01.01.2023", Problem::None, "7,5345000", "01.01.2023", true},
        // New Year: the fixed kuna and the dollar of the last publication.
        {"HRK", "USD", "01.01.2023", Problem::None, "7,0640353", "30.12.2022", false},
        {"HRK", "USD", "30.12.2022", Problem::None, "7,0659104", "30.12.2022", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.base) + "/" + c.value + " " + c.typed);
        const RateChoice choice = ChooseRate(rates, c.base, c.value, c.typed, kToday);
        EXPECT_EQ(choice.problem, c.problem);
        ASSERT_EQ(choice.rate.has_value(), c.rate != nullptr);
        if (c.rate != nullptr) {
            EXPECT_EQ(choice.rate->Text(), c.rate);
        }
        EXPECT_EQ(choice.day.German(), c.day);
        EXPECT_EQ(choice.fixedPair, c.fixedPair);
    }
    const RateChoice throughTheEuro = ChooseRate(rates, "USD", "DEM", "", kToday);
    EXPECT_EQ(throughTheEuro.baseRate, "1.0432");
    EXPECT_EQ(throughTheEuro.valueRate, "1.95583");
    EXPECT_FALSE(throughTheEuro.baseFixed);
    EXPECT_TRUE(throughTheEuro.valueFixed) << "the one place that says which side is fixed";
    const RateChoice kunaMonth = ChooseMonthlyRate({}, "HRK", "EUR", "15.01.2023", kToday);
    EXPECT_TRUE(kunaMonth.baseFixed && !kunaMonth.valueFixed);
    EXPECT_EQ(kunaMonth.rate->Text(), "7,5345000");
    EXPECT_EQ(ChooseRate({}, "DEM", "EUR", "", kToday).rate->Text(), "1,9558300")
        << "no publication needed";
}

// A currency that left the reference rates has none more than a week after
// its last publication: nothing is asked for it (its last days may still
// come from the publications, a week being the longest closure of TARGET).
// A month's average needs a publication in the month.
TEST(RateChoice, AnEndedCurrencyHasNoRateAfterItsLastWeek) {
    const struct {
        const char* base;
        const char* value;
        const char* typed;
        bool monthly;
        Problem problem;
        const char* lastDay; // of the ended currency
    } cases[] = {
        {"RUB", "EUR", "15.06.2023", false, Problem::CurrencyEnded, "01.03.2022"},
        {"USD", "RUB", "", false, Problem::CurrencyEnded, "01.03.2022"},
        {"RUB", "EUR", "09.03.2022", false, Problem::CurrencyEnded, "01.03.2022"},
        {"RUB", "EUR", "08.03.2022", false, Problem::BeforeTheRates, nullptr},
        {"TRL", "USD", "15.10.2020", false, Problem::CurrencyEnded, "31.12.2004"},
        {"DEM", "TRL", "03.01.2005", false, Problem::BeforeTheRates, nullptr},
        {"RUB", "EUR", "01.04.2022", true, Problem::CurrencyEnded, "01.03.2022"},
        {"RUB", "EUR", "31.03.2022", true, Problem::NothingToChoose, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.base) + "/" + c.value + " " + c.typed);
        const RateChoice choice = c.monthly
                                      ? ChooseMonthlyRate({}, c.base, c.value, c.typed, kToday)
                                      : ChooseRate(kRates, c.base, c.value, c.typed, kToday);
        EXPECT_EQ(choice.problem, c.problem);
        if (c.lastDay != nullptr) {
            EXPECT_EQ(choice.day.German(), c.lastDay);
            EXPECT_EQ(choice.missing, std::string(c.base) == "USD" ? c.value : c.base);
        }
    }
}

// When the dialog asks before taking: a publication more than a week
// before the day; a rate of few digits whose other direction fits.
TEST(RateChoice, AnOldPublicationAndAFewDigitsRate) {
    const struct {
        const char* base;
        const char* value;
        const char* typed;
        bool old;
        bool offerReversed;
    } cases[] = {
        {"USD", "EUR", "04.12.2026", false, false},
        {"USD", "EUR", "05.12.2026", true, false},
        {"EUR", "IDR", "", true, true}, // the newest publication, for today
        {"EUR", "IDR", "27.11.2026", false, true},
        {"DEM", "EUR", "", false, false}, // a fixed rate is of the day asked
    };
    const CCalendarDate today = *CCalendarDate::FromIso("2026-12-06");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.base) + "/" + c.value + " " + c.typed);
        const RateChoice choice = ChooseRate(kRates, c.base, c.value, c.typed, today);
        ASSERT_TRUE(choice.rate.has_value());
        EXPECT_EQ(choice.OldPublication(), c.old);
        EXPECT_EQ(choice.OfferReversed(), c.offerReversed);
    }
}

} // namespace
