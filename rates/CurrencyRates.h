#pragma once

#include "base/String.h"
#include "core/CalendarDate.h"
#include "rates/ReferenceRates.h"

#include <string_view>
#include <utility>
#include <vector>

// One currency's rate against the euro for a day (or its month), as a list
// of transactions takes it: the publication of that very day, else the
// currency's own last one before it, a week back at most; a month's average
// of an ended month; the euro's fixed rate from the currency's euro day on;
// 1 for the euro. Never a rate of 1 for another currency, never a guess.
struct CurrencyRate {
    enum class Problem {
        None,
        NeedsRates,       // a published rate is needed and none is held yet
        UnknownCurrency,  // no currency of the program's table
        FutureDay,        // after today
        BeforeFirstRates, // before 04.01.1999 (a month: before January 1999)
        Ended,            // a week after the currency's last publication (day: that one)
        NotYetPublished,  // today, a working day, before today's publication
        NoneInTheWeek,    // no publication of the currency in the week up to the day
        MonthNotEnded,    // the running month: its average is not there yet
        NoMonthAverage,   // no average of the currency for the month
    };

    Problem problem = Problem::NeedsRates;
    CString code;
    CCalendarDate asked;
    // Units per euro as the service publishes it ("1.1752"), a fixed rate as
    // the Council fixed it ("1.95583"), "1" for the euro.
    CString rate;
    // The publication; for a month's average the month's first day; for a
    // fixed rate the euro day; for Ended the last publication.
    CCalendarDate day;
    bool monthly = false;
    bool fixed = false;
    bool euro = false;
};

// The published rates of the currencies, each its own, from days of the
// reference rates: what a list's lines are converted with.
class CCurrencyRates {
public:
    // Takes every currency's rates of the days (a day held twice: the later).
    void Add(const CReferenceRates& days);

    // The currency's newest rate on or before the day, at most daysBack
    // before it: its day and its text; nothing when there is none.
    std::optional<std::pair<CCalendarDate, std::string_view>>
    LastOnOrBefore(std::string_view code, const CCalendarDate& day, long long daysBack) const;

private:
    struct Series {
        CString code;
        std::vector<std::pair<long long, CString>> rates; // by day number, oldest first
    };
    std::vector<Series> m_series; // by code
};

// The rate of a currency (a code as the line writes it, in capitals) for a
// line of the day, or of the day's month. Without published rates (null) a
// rate that needs them says NeedsRates: the series the list must ask for.
CurrencyRate ChooseCurrencyRate(const CCurrencyRates* published, std::string_view code,
                                const CCalendarDate& day, bool monthly, const CCalendarDate& today);
