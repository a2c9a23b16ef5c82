#pragma once

#include "rates/RatesClock.h"

#include <optional>

// The machine's time: its steady clock, and its calendar day unless the
// program fixes the day it counts from.
class CMachineClock final : public CRatesClock {
public:
    std::chrono::steady_clock::time_point Now() const override;
    CCalendarDate Today() const override;

    void FixToday(const CCalendarDate& today) { m_today = today; }

private:
    std::optional<CCalendarDate> m_today;
};
