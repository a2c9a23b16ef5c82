#pragma once

#include "core/CalendarDate.h"

// Whether the reference rates are published on the day: TARGET's working
// days, Monday to Friday but New Year's Day, Good Friday, Easter Monday,
// 1 May and 25 and 26 December.
bool IsPublicationDay(const CCalendarDate& day);
