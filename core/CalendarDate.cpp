/*
 * Parses, validates and formats Gregorian days, and converts them to and from a count of days
 * since 1970-01-01. The parsers read digits with the shared helpers and then pass year, month and
 * day through Of, which rejects days that do not exist. The weekday, the German and ISO texts and
 * the month arithmetic are all derived from the stored year, month and day, and DayNumber and
 * FromDayNumber link them to day arithmetic.
 */
#include "core/CalendarDate.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

namespace {

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Of checks the month before calling, because month - 1 indexes the table directly.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads exactly `count` digits at `pos`; false when any is missing.
bool ReadDigits(std::string_view text, std::size_t pos, std::size_t count, int& value) {
    // This check runs before any character is read, so a short text fails without indexing past
    // its end.
    if (pos + count > text.size()) {
        return false;
    }
    value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// One or two digits up to a separator; the position moves past the separator.
bool ReadShortNumber(std::string_view text, std::size_t& pos, char separator, int& value) {
    const std::size_t end = text.find(separator, pos);
    if (end == std::string_view::npos || end == pos || end - pos > 2 ||
        !ReadDigits(text, pos, end - pos, value)) {
        return false;
    }
    pos = end + 1;
    return true;
}

struct DayMonthYear {
    int day = 0;
    int month = 0;
    int year = 0;
};

// "TT.MM.JJJJ" or "TT.MM.JJ" read into numbers, whether the day exists or
// not; a two-digit year is the last one up to thisYear that ends in it.
std::optional<DayMonthYear> ReadGerman(std::string_view text, int thisYear) {
    text = TrimmedBlanks(text);
    std::size_t pos = 0;
    DayMonthYear read;
    // This counts the characters after the last point. With no point, rfind's npos plus one wraps
    // to 0 and the whole text counts, and the day read below then fails. For "5.3.26" the count is
    // 2.
    const std::size_t yearDigits = text.size() - std::min(text.size(), text.rfind('.') + 1);
    if (!ReadShortNumber(text, pos, '.', read.day) ||
        !ReadShortNumber(text, pos, '.', read.month) || (yearDigits != 2 && yearDigits != 4) ||
        text.size() - pos != yearDigits || !ReadDigits(text, pos, yearDigits, read.year)) {
        return std::nullopt;
    }
    if (yearDigits == 2) {
        const int century = thisYear - thisYear % 100;
        // With thisYear 2025 the century is 2000: "25" gives 2025, and "99", being above 25, gives
        // 1999.
        read.year += read.year <= thisYear % 100 ? century : century - 100;
    }
    return read;
}

constexpr const char* kWeekdays[] = {"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                                     "Freitag", "Samstag",  "Sonntag"};
constexpr const char* kWeekdayAbbreviations[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
constexpr const char* kMonths[] = {"Januar",    "Februar", "März",     "April",
                                   "Mai",       "Juni",    "Juli",     "August",
                                   "September", "Oktober", "November", "Dezember"};

} // namespace

std::optional<CCalendarDate> CCalendarDate::Of(int year, int month, int day) {
    // The month range is checked before DaysInMonth, so its table is indexed only for months 1 to
    // 12. Year 0 and earlier are refused.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        return std::nullopt;
    }
    return CCalendarDate(year, month, day);
}

std::optional<CCalendarDate> CCalendarDate::FromIso(std::string_view text) {
    int year = 0;
    int month = 0;
    int day = 0;
    // The size check comes first, so the separator and digit reads at fixed positions stay inside
    // the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !ReadDigits(text, 0, 4, year) ||
        !ReadDigits(text, 5, 2, month) || !ReadDigits(text, 8, 2, day)) {
        return std::nullopt;
    }
    return Of(year, month, day);
}

std::optional<CCalendarDate> CCalendarDate::FromGerman(std::string_view text,
                                                       const CCalendarDate& today) {
    const std::optional<DayMonthYear> read = ReadGerman(text, today.Year());
    return read ? Of(read->year, read->month, read->day) : std::nullopt;
}

bool CCalendarDate::HasGermanForm(std::string_view text) {
    return ReadGerman(text, 0).has_value(); // the form does not depend on the century
}

// The program's one thread asks; the C library's buffer is not shared.
CCalendarDate CCalendarDate::Today() {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    // When localtime fails, the result is the default day, 1970-01-01.
    return local != nullptr
               ? CCalendarDate(local->tm_year + 1900, local->tm_mon + 1, local->tm_mday)
               : CCalendarDate();
}

// Days from civil dates and back, after H. Hinnant's algorithms: eras of 400
// years (146097 days) that start on 1 March, so that the leap day comes last.
long long CCalendarDate::DayNumber() const {
    const long long year = m_nYear - (m_nMonth <= 2 ? 1 : 0);
    // Subtracting 399 makes the division round down for negative years, so the years before 0 fall
    // in era -1.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    const long long monthFromMarch = (m_nMonth + 9) % 12;
    const long long dayOfYear = (153 * monthFromMarch + 2) / 5 + m_nDay - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1970-01-01: year 1969, era 4, yearOfEra 369, and dayOfYear 306, since January is month
    // 10 counted from March. Then dayOfEra is 135080, and 4 * 146097 + 135080 = 719468, so the
    // result is 0.
    return era * 146097 + dayOfEra - 719468;
}

CCalendarDate CCalendarDate::FromDayNumber(long long dayNumber) {
    dayNumber += 719468;
    // This is the same floor division as in DayNumber, done by subtracting 146096 for negative day
    // numbers.
    const long long era = (dayNumber >= 0 ? dayNumber : dayNumber - 146096) / 146097;
    const long long dayOfEra = dayNumber - era * 146097;
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const int month =
        static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return CCalendarDate(year, month, day);
}

// 1970-01-01, day 0, was a Thursday.
int CCalendarDate::DayOfWeek() const {
    // Adding 3 maps day 0 to 3, Thursday. Day -1 gives 2, Wednesday. A negative remainder is
    // corrected below: day -4 gives -1, and then 6, Sunday.
    const long long fromMonday = (DayNumber() + 3) % 7;
    return static_cast<int>(fromMonday < 0 ? fromMonday + 7 : fromMonday);
}

const char* CCalendarDate::WeekdayName() const {
    return kWeekdays[DayOfWeek()];
}

const char* CCalendarDate::WeekdayAbbreviation() const {
    return kWeekdayAbbreviations[DayOfWeek()];
}

CString CCalendarDate::German() const {
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", m_nDay, m_nMonth, m_nYear);
    return text;
}

CString CCalendarDate::Iso() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", m_nYear, m_nMonth, m_nDay);
    return text;
}

CString CCalendarDate::GermanMonth() const {
    return CString(kMonths[m_nMonth - 1]) + " " + std::to_string(m_nYear);
}

CCalendarDate CCalendarDate::FirstOfMonth(int monthsLater) const {
    const int monthIndex = m_nYear * 12 + (m_nMonth - 1) + monthsLater;
    // One month back from January 2026: the index is 24311, the year 2025, and the month 24311 -
    // 24300 + 1 = 12. For a negative index, subtracting 11 makes the division round down.
    const int year = monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
    return CCalendarDate(year, monthIndex - year * 12 + 1, 1);
}
