#pragma once

#include "base/String.h"
#include "core/CalendarDate.h"

#include <string_view>
#include <vector>

// One question to the data service for the daily reference rates of a pair
// against the euro around a day: the day's month and the two months before
// it (ending today at the latest), so that the window surely holds the last
// publication on or before any day of that month (TARGET closes for a few
// days at most) and every day of the month is answered by one request.
class CSeriesRequest {
public:
    // base and value are currency codes; the euro is asked for by neither
    // (its rate is 1), so the codes are one or two, none for the euro alone.
    CSeriesRequest(std::string_view base, std::string_view value, const CCalendarDate& day,
                   const CCalendarDate& today);

    const std::vector<CString>& Codes() const { return m_codes; } // sorted, no euro
    const CCalendarDate& Start() const { return m_start; }
    const CCalendarDate& End() const { return m_end; }

    // "D.CHF+USD.EUR.SP00.A?startPeriod=2016-10-01&endPeriod=2016-12-31&detail=dataonly",
    // to be appended to the service's address of the flow.
    CString Query() const;
    // The cache's file name for the answer, "EXR-CHF+USD-2016-10-01-2016-12-31.xml".
    CString CacheName() const;
    // A window that ends before today is complete: later publications
    // cannot change its answer, so it may be kept.
    bool Complete(const CCalendarDate& today) const { return m_end < today; }

    friend bool operator==(const CSeriesRequest&, const CSeriesRequest&) = default;

private:
    CString JoinedCodes() const; // "CHF+USD"

    std::vector<CString> m_codes;
    CCalendarDate m_start;
    CCalendarDate m_end;
};
