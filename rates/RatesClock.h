#pragma once

#include "core/CalendarDate.h"

#include <chrono>

// Time as the rates source sees it: a monotonic clock for the user's pauses
// and the calendar day that publications are counted from. The program's is
// the machine's; tests set both.
class CRatesClock {
public:
    CRatesClock() = default;
    CRatesClock(const CRatesClock&) = delete;
    CRatesClock& operator=(const CRatesClock&) = delete;
    virtual ~CRatesClock() = default;

    virtual std::chrono::steady_clock::time_point Now() const = 0;
    virtual CCalendarDate Today() const = 0;
};
