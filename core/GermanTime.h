#pragma once

#include "core/CalendarDate.h"

// The day in Germany (Europe/Berlin) of a moment given in UTC, by the EU's
// rule of summer time (since 1996): UTC+1, and UTC+2 from the last Sunday
// of March, 01:00 UTC, to the last Sunday of October, 01:00 UTC. The minutes
// of the day are 0 to 1439.
CCalendarDate GermanDayOfUtc(const CCalendarDate& day, int minuteOfDay);
