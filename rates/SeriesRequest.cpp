#include "rates/SeriesRequest.h"

#include "rates/Currencies.h"

#include <algorithm>

namespace {

constexpr int kMonthsBefore = 2;

CCalendarDate FirstOfMonthsBefore(const CCalendarDate& day, int months) {
    const int monthIndex = day.Year() * 12 + (day.Month() - 1) - months;
    return *CCalendarDate::Of(monthIndex / 12, monthIndex % 12 + 1, 1);
}

CCalendarDate LastOfMonth(const CCalendarDate& day) {
    const CCalendarDate nextMonth = FirstOfMonthsBefore(day, -1);
    return CCalendarDate::FromDayNumber(nextMonth.DayNumber() - 1);
}

} // namespace

CSeriesRequest::CSeriesRequest(std::string_view base, std::string_view value,
                               const CCalendarDate& day, const CCalendarDate& today)
    : m_start(FirstOfMonthsBefore(day, kMonthsBefore)), m_end(std::min(LastOfMonth(day), today)) {
    for (const std::string_view code : {base, value}) {
        if (code != kEuro) {
            m_codes.emplace_back(code);
        }
    }
    std::sort(m_codes.begin(), m_codes.end());
    m_codes.erase(std::unique(m_codes.begin(), m_codes.end()), m_codes.end());
}

CString CSeriesRequest::JoinedCodes() const {
    CString joined;
    for (const CString& code : m_codes) {
        joined += (joined.empty() ? "" : "+") + code;
    }
    return joined;
}

CString CSeriesRequest::Query() const {
    return "D." + JoinedCodes() + ".EUR.SP00.A?startPeriod=" + m_start.Iso() +
           "&endPeriod=" + m_end.Iso() + "&detail=dataonly";
}

CString CSeriesRequest::CacheName() const {
    return "EXR-" + JoinedCodes() + "-" + m_start.Iso() + "-" + m_end.Iso() + ".xml";
}
