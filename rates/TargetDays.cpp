/*
 * Decides whether the reference rates are published on a date. Weekends are refused, and so are
 * New Year's Day, Good Friday, Easter Monday, 1 May, and 25 and 26 December. Easter's date is
 * worked out arithmetically for each year.
 */
#include "rates/TargetDays.h"

namespace {

// Easter Sunday of the Gregorian calendar (the anonymous algorithm of
// Meeus, Jones and Butcher).
CCalendarDate EasterSunday(int year) {
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return *CCalendarDate::Of(year, month, day);
}

} // namespace

bool IsPublicationDay(const CCalendarDate& day) {
    constexpr int kSaturday = 5;
    if (day.DayOfWeek() >= kSaturday) {
        return false;
    }
    const long long number = day.DayNumber();
    const long long easter = EasterSunday(day.Year()).DayNumber();
    const int month = day.Month();
    // With Easter 2024 on 31 March, Good Friday is 29 March (easter − 2) and Easter Monday is 1
    // April (easter + 1).
    return !(number == easter - 2 || number == easter + 1 || (month == 1 && day.Day() == 1) ||
             (month == 5 && day.Day() == 1) ||
             (month == 12 && (day.Day() == 25 || day.Day() == 26)));
}
