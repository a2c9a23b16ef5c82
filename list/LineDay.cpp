/*
 * Turns a date field into a calendar day: ISO form when the date part holds a "-", else the German
 * form. An optional time after a blank or "T" is read by ReadTime, with TwoDigits as its step.
 * When a zone is named or the column is in UTC, the time is shifted to UTC and GermanDayOfUtc
 * picks the day.
 */
#include "list/LineDay.h"

#include "base/String.h"
#include "core/GermanTime.h"

namespace {

constexpr int kMinutesPerDay = 24 * 60;

// Two digits at pos, moved past.
bool TwoDigits(std::string_view text, std::size_t& pos, int& value) {
    if (pos + 2 > text.size() || !IsDecimalDigit(text[pos]) || !IsDecimalDigit(text[pos + 1])) {
        return false;
    }
    value = (text[pos] - '0') * 10 + (text[pos + 1] - '0');
    pos += 2;
    return true;
}

// The time's minutes of the day and its zone's offset from UTC in minutes;
// nothing when the text is no time. hasZone tells whether a zone was named.
struct TimeOfDay {
    int minutes = 0;
    int offset = 0;
    bool hasZone = false;
};

std::optional<TimeOfDay> ReadTime(std::string_view text) {
    std::size_t pos = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    // Hour and minute must each have two digits, so "9:30" is no time.
    if (!TwoDigits(text, pos, hour) || pos >= text.size() || text[pos++] != ':' ||
        !TwoDigits(text, pos, minute) || hour > 23 || minute > 59) {
        return std::nullopt;
    }
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        // A second of 60 is accepted as a leap second.
        if (!TwoDigits(text, pos, second) || second > 60) {
            return std::nullopt;
        }
        // A fraction of a second is skipped, not used: in "22:30:15.5" pos ends after the "5".
        if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
            do {
                ++pos;
            } while (pos < text.size() && IsDecimalDigit(text[pos]));
        }
    }
    TimeOfDay time;
    time.minutes = hour * 60 + minute;
    std::string_view zone = TrimmedBlanks(text.substr(pos));
    if (zone.empty()) {
        return time;
    }
    time.hasZone = true;
    if (zone == "Z" || zone == "UTC") {
        return time;
    }
    if (zone[0] != '+' && zone[0] != '-') {
        return std::nullopt;
    }
    std::size_t at = 1;
    int zoneHours = 0;
    int zoneMinutes = 0;
    // Accepts "+01", "+0100" and "+01:00"; the check below rejects anything left after the
    // minutes.
    if (!TwoDigits(zone, at, zoneHours)) {
        return std::nullopt;
    }
    if (at < zone.size() && zone[at] == ':') {
        ++at;
    }
    if (at < zone.size() && !TwoDigits(zone, at, zoneMinutes)) {
        return std::nullopt;
    }
    if (at != zone.size() || zoneHours > 14 || zoneMinutes > 59) {
        return std::nullopt;
    }
    time.offset = (zone[0] == '+' ? 1 : -1) * (zoneHours * 60 + zoneMinutes);
    return time;
}

} // namespace

std::optional<CCalendarDate> ReadLineDay(std::string_view field, bool columnInUtc,
                                         const CCalendarDate& today) {
    field = TrimmedBlanks(field);
    // The first blank or "T" ends the date part; without one the field is a bare date.
    const std::size_t end = field.find_first_of(" T");
    const std::string_view datePart = field.substr(0, end);
    const std::optional<CCalendarDate> day = datePart.find('-') != std::string_view::npos
                                                 ? CCalendarDate::FromIso(datePart)
                                                 : CCalendarDate::FromGerman(datePart, today);
    if (!day || end == std::string_view::npos) {
        return day;
    }
    // A time that fails to parse makes the whole field no day.
    const std::optional<TimeOfDay> time = ReadTime(TrimmedBlanks(field.substr(end + 1)));
    if (!time) {
        return std::nullopt;
    }
    if (!time->hasZone && !columnInUtc) {
        return day;
    }
    // The moment in UTC, on the day before or after when the zone crosses it.
    int minutes = time->minutes - time->offset;
    long long number = day->DayNumber();
    if (minutes < 0) {
        minutes += kMinutesPerDay;
        --number;
    } else if (minutes >= kMinutesPerDay) {
        minutes -= kMinutesPerDay;
        ++number;
    }
    return GermanDayOfUtc(CCalendarDate::FromDayNumber(number), minutes);
}
