/*
 * Checks CCalendarDate against fixed cases: reading ISO and German day texts, day numbers with
 * 1970-01-01 as 0, the rule for two-digit years, and German weekday and month names. FromGerman
 * takes a today date that matters only for two-digit years. German() writes day and month with two
 * digits and the full year, as the expected texts show, so the round trip in the day-number test
 * does not depend on today.
 */
#include "core/CalendarDate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CalendarDate, ReadsOnlyDaysThatExist) {
    const struct {
        const char* iso;
        bool valid;
    } isoCases[] = {
        {"2026-12-15", true},  {"2024-02-29", true},  {"2000-02-29", true},   {"1900-02-29", false},
        {"2023-02-29", false}, {"2026-04-31", false}, {"2026-13-01", false},  {"2026-00-10", false},
        {"2026-01-00", false}, {"2026-1-01", false},  {"2026-01-01x", false}, {"26-01-01", false},
        {"2026/01/01", false}, {"", false},           {"２026-01-01", false},
    };
    // An ISO text needs exactly four, two and two digits joined by hyphens, with nothing around
    // them; 2000 is a leap year while 1900 and 2023 are not.
    for (const auto& c : isoCases) {
        SCOPED_TRACE(c.iso);
        EXPECT_EQ(CCalendarDate::FromIso(c.iso).has_value(), c.valid);
    }
    // HasGermanForm judges only the shape and FromGerman also whether the day exists, so
    // 29.02.2026 passes the first check and fails the second.
    const struct {
        const char* german;
        bool form;         // the form of a day, existing or not
        const char* shown; // null: no such day
    } germanCases[] = {
        {"15.12.2026", true, "15.12.2026"},
        {"1.2.2026", true, "01.02.2026"},
        {" 01.02.2026 ", true, "01.02.2026"},
        {"29.02.2024", true, "29.02.2024"},
        {"15.12.26", true, "15.12.2026"},
        {"29.02.2026", true, nullptr},
        {"31.04.2026", true, nullptr},
        {"31.02.25", true, nullptr},
        {"0.1.2026", true, nullptr},
        {"15.12.026", false, nullptr},
        {"15.12.20266", false, nullptr},
        {"15.12.6", false, nullptr},
        {"15-12-2026", false, nullptr},
        {"15.12.2026.", false, nullptr},
        {"115.12.2026", false, nullptr},
        {".12.2026", false, nullptr},
        {"", false, nullptr},
        {"heute", false, nullptr},
    };
    // Because today falls in 2026, a two-digit 26 reads as 2026.
    const CCalendarDate today = *CCalendarDate::FromIso("2026-12-16");
    for (const auto& c : germanCases) {
        SCOPED_TRACE(c.german);
        EXPECT_EQ(CCalendarDate::HasGermanForm(c.german), c.form);
        const std::optional<CCalendarDate> date = CCalendarDate::FromGerman(c.german, today);
        ASSERT_EQ(date.has_value(), c.shown != nullptr);
        if (date) {
            EXPECT_EQ(date->German(), c.shown);
        }
    }
}

TEST(CalendarDate, DayNumbersCountDaysAcrossMonthsYearsAndLeapDays) {
    EXPECT_EQ(CCalendarDate::FromIso("1970-01-01")->DayNumber(), 0);
    // From 1970 to 2000 there are 30 years with 7 leap days, which makes 10957 days; January and
    // the leap February of 2000 add 60 more, giving 11017.
    EXPECT_EQ(CCalendarDate::FromIso("2000-03-01")->DayNumber(), 11017);
    EXPECT_EQ(CCalendarDate::FromIso("1969-12-31")->DayNumber(), -1);
    EXPECT_EQ(CCalendarDate::FromIso("2024-03-01")->DayNumber() -
                  CCalendarDate::FromIso("2024-02-28")->DayNumber(),
              2);
    // Every day of four centuries goes there and back, in calendar order.
    CCalendarDate previous = CCalendarDate::FromDayNumber(-1);
    // 146097 days make one full 400-year Gregorian cycle, so every leap rule is crossed; starting
    // previous at day -1 lets the first comparison check day 0 as well.
    for (long long day = 0; day < 146097; ++day) {
        const CCalendarDate date = CCalendarDate::FromDayNumber(day);
        ASSERT_EQ(date.DayNumber(), day);
        ASSERT_LT(previous, date);
        ASSERT_EQ(CCalendarDate::FromGerman(date.German(), date), date);
        ASSERT_EQ(CCalendarDate::FromIso(date.Iso()), date);
        previous = date;
    }
}

// A two-digit year is the last year up to today's that ends in it: the
// century turns between this year's two digits and the next.
TEST(CalendarDate, ATwoDigitYearIsNeverAfterThisYear) {
    // Traced: on 2026-12-16 a typed 27 would mean 2027, which is after this year, so it reads as
    // 1927; on 1999-06-30 a typed 00 reads as 1900. Only the year is compared, so 31.12.26 typed
    // on 2026-01-01 stays in 2026, and a four-digit year is taken as typed.
    const struct {
        const char* today;
        const char* typed;
        const char* read;
    } cases[] = {
        {"2026-12-16", "01.01.26", "2026-01-01"}, {"2026-12-16", "01.01.27", "1927-01-01"},
        {"2026-12-16", "04.01.99", "1999-01-04"}, {"2026-12-16", "31.12.98", "1998-12-31"},
        {"2026-12-16", "01.01.00", "2000-01-01"}, {"2026-01-01", "31.12.26", "2026-12-31"},
        {"2000-01-01", "01.01.00", "2000-01-01"}, {"2000-01-01", "01.01.01", "1901-01-01"},
        {"1999-06-30", "01.01.99", "1999-01-01"}, {"1999-06-30", "01.01.00", "1900-01-01"},
        {"2026-12-16", "29.02.00", "2000-02-29"}, {"2026-12-16", "01.01.2099", "2099-01-01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.today) + " " + c.typed);
        EXPECT_EQ(CCalendarDate::FromGerman(c.typed, *CCalendarDate::FromIso(c.today)),
                  CCalendarDate::FromIso(c.read));
    }
}

TEST(CalendarDate, NamesTheDayOfTheWeekInGerman) {
    const struct {
        const char* iso;
        const char* name;
        const char* abbreviation;
    } cases[] = {
        {"1970-01-01", "Donnerstag", "Do"}, {"1969-12-28", "Sonntag", "So"},
        {"2016-12-23", "Freitag", "Fr"},    {"2016-12-25", "Sonntag", "So"},
        {"2024-02-29", "Donnerstag", "Do"}, {"1999-01-04", "Montag", "Mo"},
        {"2026-12-15", "Dienstag", "Di"},   {"2026-12-16", "Mittwoch", "Mi"},
        {"2026-12-19", "Samstag", "Sa"},
    };
    // 1970-01-01, day number 0, was a Thursday; the cases together cover all seven weekdays.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iso);
        const CCalendarDate date = *CCalendarDate::FromIso(c.iso);
        EXPECT_STREQ(date.WeekdayName(), c.name);
        EXPECT_STREQ(date.WeekdayAbbreviation(), c.abbreviation);
    }
}

// Months: their German names, and the first days of months across years.
TEST(CalendarDate, MonthsByNameAndAcrossYears) {
    const struct {
        const char* day;
        int monthsLater;
        const char* first;
        const char* month; // the day's
    } cases[] = {
        {"2020-11-27", 0, "2020-11-01", "November 2020"},
        {"2020-11-27", -11, "2019-12-01", "November 2020"},
        {"2026-12-16", 1, "2027-01-01", "Dezember 2026"},
        {"1999-01-04", -2, "1998-11-01", "Januar 1999"},
        {"2024-03-31", -1, "2024-02-01", "M\xC3\xA4rz 2024"},
        {"0001-01-01", 0, "0001-01-01", "Januar 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.day) + " " + std::to_string(c.monthsLater));
        const CCalendarDate day = *CCalendarDate::FromIso(c.day);
        // FirstOfMonth moves by whole months and may cross years, so -11 from November 2020 gives
        // December 2019. GermanMonth names the day's own month whatever the offset and writes year
        // 1 without padding.
        EXPECT_EQ(day.FirstOfMonth(c.monthsLater).Iso(), c.first);
        EXPECT_EQ(day.GermanMonth(), c.month);
    }
}

} // namespace
