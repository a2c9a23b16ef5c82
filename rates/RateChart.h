#pragma once

#include "base/String.h"
#include "core/CalendarDate.h"
#include "framework/Chart.h"
#include "rates/ReferenceRates.h"
#include "rates/SeriesRequest.h"

#include <optional>
#include <string_view>
#include <vector>

// The course of a pair's rate over the publication days held, as a small
// chart: the rate r(base) / r(value) of every day on which both currencies
// have one, from the oldest day at the left to the newest at the right,
// spaced by calendar days (a holiday leaves a wider step); the highest rate
// at the top, the lowest at the bottom, the chosen publication marked. Of
// monthly averages (each on its month's first day) the same, the months
// named instead of days. It keeps what it draws, not the rates it came from.
class CRateChart {
public:
    // chosen: the publication whose rate is shown; unmarked when the rates
    // do not hold it.
    CRateChart(const CReferenceRates& rates, std::string_view base, std::string_view value,
               std::optional<CCalendarDate> chosen,
               SeriesFrequency frequency = SeriesFrequency::Daily);

    bool Empty() const { return m_days.empty(); }
    // "Verlauf CHF/USD vom 16.09.2026 bis 11.12.2026, zwischen 0,8890 und
    // 0,9410; gewählt 11.12.2026: 0,8989647", or the line shown instead of
    // a chart: "Kein Verlauf für CHF/USD". Of months: "Monatsdurchschnitte
    // USD/EUR von Dezember 2019 bis November 2020, zwischen 1,093 und 1,184;
    // gewählt November 2020: 1,1838000".
    const CString& Description() const { return m_strDescription; }
    // The picture in an area: the highest and lowest rate at the top and the
    // bottom of a column at the left, the first and the last day under the
    // line; without days only the line of Description().
    ChartPicture Layout(const ChartArea& area) const;

private:
    struct Day {
        long long number; // CCalendarDate::DayNumber
        double rate;      // for the y position only; the texts are exact
    };

    std::vector<Day> m_days; // oldest first
    std::optional<std::size_t> m_chosen;
    double m_highest = 0;
    double m_lowest = 0;
    // The texts at the ends: the rates with four significant digits of the
    // highest (more where the two would read alike), the days as TT.MM.JJJJ,
    // the months as MM.JJJJ.
    CString m_strHighest;
    CString m_strLowest;
    CString m_strFirstDay;
    CString m_strLastDay;
    CString m_strDescription;
};
