#pragma once

#include "core/CalendarDate.h"

#include <optional>
#include <string_view>

// A transaction's day as its date field writes it: TT.MM.JJJJ, TT.MM.JJ (a
// two-digit year up to this year's is this century's, as in the dialog) or
// JJJJ-MM-TT, each optionally followed by a time ("22:30", "22:30:15",
// fractions of a second) after a blank or a "T", and a zone ("Z", "+00:00",
// "+0100", "UTC"). A time in UTC (the column says so, or the zone does) or
// with any other zone stands for the day in Germany at that moment; a time
// without a zone is Germany's own. Nothing for any other text.
std::optional<CCalendarDate> ReadLineDay(std::string_view field, bool columnInUtc,
                                         const CCalendarDate& today);
