/*
 * Checks the currency table through its lookup functions: the label, the list entry and the minor
 * units of current, ended and unknown codes, then each former currency's fixed rate, euro day and
 * minor units. The second test also compares FormerCodes with the sorted codes of its cases, so a
 * former currency in the table without a case here, or listed there twice, fails the test.
 */
#include "rates/Currencies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

TEST(Currencies, NameCodesAndTheirDecimalPlaces) {
    const struct {
        const char* code;
        const char* label;
        // May carry a note in parentheses that the label lacks, as for HRK, DEM and RUB.
        const char* entry; // in a list
        int minorUnits;
    } cases[] = {
        {"USD", "USD \xE2\x80\x93 US-Dollar", "USD \xE2\x80\x93 US-Dollar", 2},
        {"JPY", "JPY \xE2\x80\x93 Japanischer Yen", "JPY \xE2\x80\x93 Japanischer Yen", 0},
        {"ISK", "ISK \xE2\x80\x93 Isl\xC3\xA4ndische Krone",
         "ISK \xE2\x80\x93 Isl\xC3\xA4ndische Krone", 0},
        {"EUR", "EUR \xE2\x80\x93 Euro", "EUR \xE2\x80\x93 Euro", 2},
        {"HRK", "HRK \xE2\x80\x93 Kroatische Kuna", "HRK \xE2\x80\x93 Kroatische Kuna (bis 2022)",
         2},
        {"DEM", "DEM \xE2\x80\x93 Deutsche Mark", "DEM \xE2\x80\x93 Deutsche Mark (fest seit 1999)",
         2},
        {"RUB", "RUB \xE2\x80\x93 Russischer Rubel", "RUB \xE2\x80\x93 Russischer Rubel (bis 2022)",
         2},
        {"XAU", "XAU", "XAU", 2}, // unknown: the code alone and 2 places
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(CurrencyLabel(c.code), c.label);
        EXPECT_EQ(ListEntry(c.code), c.entry);
        // FindCurrency answers even for a code it does not know, as XAU shows, so the minor units
        // are compared without first checking that the code was found.
        EXPECT_EQ(FindCurrency(c.code).minorUnits, c.minorUnits);
    }
}

// The former currencies with their fixed rates and euro days as the Council
// fixed them, and their minor units (ISO 4217).
TEST(Currencies, FormerOnesWithTheirFixedRatesAndDays) {
    const struct {
        const char* code;
        const char* fixedRate; // null: none
        const char* euroDay;
        int minorUnits;
    } cases[] = {
        {"ATS", "13.7603", "1999-01-01", 2},  {"BEF", "40.3399", "1999-01-01", 0},
        {"DEM", "1.95583", "1999-01-01", 2},  {"ESP", "166.386", "1999-01-01", 0},
        {"FIM", "5.94573", "1999-01-01", 2},  {"FRF", "6.55957", "1999-01-01", 2},
        {"IEP", "0.787564", "1999-01-01", 2}, {"ITL", "1936.27", "1999-01-01", 0},
        {"LUF", "40.3399", "1999-01-01", 0},  {"NLG", "2.20371", "1999-01-01", 2},
        {"PTE", "200.482", "1999-01-01", 0},  {"GRD", "340.750", "2001-01-01", 0},
        {"SIT", "239.640", "2007-01-01", 2},  {"CYP", "0.585274", "2008-01-01", 2},
        {"MTL", "0.429300", "2008-01-01", 2}, {"SKK", "30.1260", "2009-01-01", 2},
        {"EEK", "15.6466", "2011-01-01", 2},  {"LVL", "0.702804", "2014-01-01", 2},
        {"LTL", "3.45280", "2015-01-01", 2},  {"HRK", "7.53450", "2023-01-01", 2},
        {"BGN", "1.95583", "2026-01-01", 2},  {"ROL", nullptr, nullptr, 2},
        {"TRL", nullptr, nullptr, 0},         {"RUB", nullptr, nullptr, 2},
    };
    // Collects each case's code, so that after the loop the list can be sorted and compared with
    // FormerCodes.
    std::vector<CString> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        expected.emplace_back(c.code);
        const CurrencyFacts facts = FindCurrency(c.code);
        // Holds as well for ROL, TRL and RUB, which have no euro day.
        EXPECT_TRUE(facts.Former());
        EXPECT_FALSE(facts.germanName.empty());
        EXPECT_EQ(facts.minorUnits, c.minorUnits);
        // A wrong euro day ends the whole test here, not only this case, since ASSERT returns from
        // the test body.
        ASSERT_EQ(EuroDay(c.code), c.euroDay ? CCalendarDate::FromIso(c.euroDay) : std::nullopt);
        if (c.euroDay == nullptr) {
            // 2026-12-16 lies after every euro day in the table, BGN's 2026-01-01 included, so any
            // fixed rate would have begun by then.
            EXPECT_EQ(FixedRate(c.code, *CCalendarDate::FromIso("2026-12-16")), std::nullopt);
            continue;
        }
        // A boundary pair: the day before the euro day, and the euro day.
        const CCalendarDate day = *CCalendarDate::FromIso(c.euroDay);
        // The previous calendar day: for LVL, 2014-01-01 gives 2013-12-31, when no fixed rate
        // applies yet.
        EXPECT_EQ(FixedRate(c.code, CCalendarDate::FromDayNumber(day.DayNumber() - 1)),
                  std::nullopt);
        // Compared as text, so the rate must match digit for digit, trailing zeros included, as
        // "340.750" for GRD.
        EXPECT_EQ(FixedRate(c.code, day), c.fixedRate);
        // It left the reference rates before it took the euro, if it was there.
        EXPECT_TRUE(facts.lastYear == 0 || facts.lastYear < facts.euroYear);
    }
    // The cases run in euro-day order; FormerCodes is expected in sorted order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FormerCodes(), expected) << "every former currency once, none more";
    EXPECT_FALSE(FindCurrency("USD").Former());
    EXPECT_FALSE(FindCurrency("EUR").Former());
}

} // namespace
