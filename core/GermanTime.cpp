/*
 * Finds the German calendar day of a UTC moment. It counts the moment in minutes since the epoch,
 * compares it with the summer time bounds of its UTC year, and adds one or two hours before
 * dividing back to whole days.
 */
#include "core/GermanTime.h"

namespace {

constexpr int kMinutesPerDay = 24 * 60;

// The day number of the last Sunday of a month of the year.
long long LastSunday(int year, int month) {
    const CCalendarDate last = CCalendarDate::FromDayNumber(
        CCalendarDate::Of(year, month, 1)->FirstOfMonth(1).DayNumber() - 1);
    // DayOfWeek runs from 0 Monday to 6 Sunday, so (dow + 1) % 7 is the number of days back to the
    // Sunday.
    return last.DayNumber() - (last.DayOfWeek() + 1) % 7;
}

} // namespace

CCalendarDate GermanDayOfUtc(const CCalendarDate& day, int minuteOfDay) {
    // Minutes since 1970-01-01 00:00 UTC.
    const long long moment = day.DayNumber() * kMinutesPerDay + minuteOfDay;
    const long long summerFrom = LastSunday(day.Year(), 3) * kMinutesPerDay + 60;
    const long long summerUntil = LastSunday(day.Year(), 10) * kMinutesPerDay + 60;
    const int offset = summerFrom <= moment && moment < summerUntil ? 120 : 60;
    const long long local = moment + offset;
    const long long localDay =
        local >= 0 ? local / kMinutesPerDay : -((-local + kMinutesPerDay - 1) / kMinutesPerDay);
    return CCalendarDate::FromDayNumber(localDay);
}
