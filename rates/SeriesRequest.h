#pragma once

#include "base/String.h"
#include "core/CalendarDate.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

// How often the series asked for has a value: the daily reference rates, or
// their monthly averages.
enum class SeriesFrequency { Daily, Monthly };

// One question to the data service for the reference rates of a pair
// against the euro around a day. Daily: the day's month and the two months
// before it (ending today at the latest), so that the window surely holds
// the last publication on or before any day of that month (TARGET closes
// for a few days at most) and every day of the month is answered by one
// request. Monthly: the averages of the day's month and the eleven months
// before it, which the chart shows.
class CSeriesRequest {
public:
    // base and value are currency codes; the euro is asked for by neither
    // (its rate is 1), so the codes are one or two, none for the euro alone.
    CSeriesRequest(std::string_view base, std::string_view value, const CCalendarDate& day,
                   const CCalendarDate& today, SeriesFrequency frequency = SeriesFrequency::Daily);
    // Any window for any currencies (a list's); the euro is left out. For
    // months, start and end are first days of months.
    CSeriesRequest(std::span<const CString> codes, const CCalendarDate& start,
                   const CCalendarDate& end, SeriesFrequency frequency);
    // The window whose answer is kept under a name of CacheName, or nothing
    // for any other name.
    static std::optional<CSeriesRequest> FromCacheName(std::string_view name);

    const std::vector<CString>& Codes() const { return m_codes; } // sorted, no euro
    SeriesFrequency Frequency() const { return m_frequency; }
    // The window's first and last day; for months the first day of each.
    const CCalendarDate& Start() const { return m_start; }
    const CCalendarDate& End() const { return m_end; }

    // "D.CHF+USD.EUR.SP00.A?startPeriod=2016-10-01&endPeriod=2016-12-31&detail=dataonly",
    // or for months "M.CHF+USD.EUR.SP00.A?startPeriod=2019-12&endPeriod=2020-11&detail=dataonly",
    // to be appended to the service's address of the flow.
    CString Query() const;
    // The cache's file name for the answer: "EXR-CHF+USD-2016-10-01-2016-12-31.xml",
    // "EXR-M-CHF+USD-2019-12-2020-11.xml".
    CString CacheName() const;
    // A window that has ended before today is complete: later publications
    // cannot change its answer, so it may be kept.
    bool Complete(const CCalendarDate& today) const;
    // Whether this window's answer holds all that the other asks for: the
    // same frequency, every currency of it, every day of its window.
    bool Contains(const CSeriesRequest& other) const;

    friend bool operator==(const CSeriesRequest&, const CSeriesRequest&) = default;

private:
    CString JoinedCodes() const;                    // "CHF+USD"
    CString Period(const CCalendarDate& day) const; // as the service writes it

    std::vector<CString> m_codes;
    SeriesFrequency m_frequency;
    CCalendarDate m_start;
    CCalendarDate m_end;
};
