/*
 * Gives steady-clock time, and the fixed day when one is set, else today's calendar day.
 */
#include "rates/MachineClock.h"

std::chrono::steady_clock::time_point CMachineClock::Now() const {
    return std::chrono::steady_clock::now();
}

CCalendarDate CMachineClock::Today() const {
    return m_today ? *m_today : CCalendarDate::Today();
}
