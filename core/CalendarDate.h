#pragma once

#include "base/String.h"

#include <compare>
#include <optional>
#include <string_view>

// A day of the Gregorian calendar, as the reference rates date their
// publications and as the user types a day.
class CCalendarDate {
public:
    CCalendarDate() = default;

    // "JJJJ-MM-TT", exactly so; a day that does not exist gives nothing.
    static std::optional<CCalendarDate> FromIso(std::string_view text);
    // "TT.MM.JJJJ" or "TT.MM.JJ"; day and month may have one digit, spaces
    // around are ignored. A two-digit year is the last year up to today's
    // that ends in it: in 2026, "26" is 2026 and "27" is 1927.
    static std::optional<CCalendarDate> FromGerman(std::string_view text,
                                                   const CCalendarDate& today);
    // Whether the text has that form, whether or not the day exists.
    static bool HasGermanForm(std::string_view text);
    // The machine's local calendar day now.
    static CCalendarDate Today();
    // Days since 1970-01-01 (negative before).
    static CCalendarDate FromDayNumber(long long dayNumber);
    // The day of the year, month and day given, if it exists.
    static std::optional<CCalendarDate> Of(int year, int month, int day);

    long long DayNumber() const;
    CString German() const; // "TT.MM.JJJJ"
    CString Iso() const;    // "JJJJ-MM-TT"
    // The day of the week in German: "Freitag", or abbreviated "Fr".
    const char* WeekdayName() const;
    const char* WeekdayAbbreviation() const;
    // The day's month in German: "November 2020".
    CString GermanMonth() const;
    // The first day of the month, and of the month so many months later
    // (earlier for a negative count).
    CCalendarDate FirstOfMonth(int monthsLater = 0) const;

    int DayOfWeek() const; // 0 Monday to 6 Sunday
    int Year() const { return m_nYear; }
    int Month() const { return m_nMonth; }
    int Day() const { return m_nDay; }

    friend auto operator<=>(const CCalendarDate&, const CCalendarDate&) = default;

private:
    CCalendarDate(int year, int month, int day) : m_nYear(year), m_nMonth(month), m_nDay(day) {}

    // Order of the members: year, month, day, so that the comparison is the calendar's.
    int m_nYear = 1970;
    int m_nMonth = 1;
    int m_nDay = 1;
};
