#include "rates/SeriesRequest.h"

#include "rates/Currencies.h"

#include <algorithm>

namespace {

constexpr int kMonthsBeforeADay = 2;
constexpr int kMonthsBeforeAMonth = 11;

CCalendarDate LastOfMonth(const CCalendarDate& day) {
    return CCalendarDate::FromDayNumber(day.FirstOfMonth(1).DayNumber() - 1);
}

} // namespace

CSeriesRequest::CSeriesRequest(std::string_view base, std::string_view value,
                               const CCalendarDate& day, const CCalendarDate& today,
                               SeriesFrequency frequency)
    : m_frequency(frequency) {
    if (frequency == SeriesFrequency::Daily) {
        m_start = day.FirstOfMonth(-kMonthsBeforeADay);
        m_end = std::min(LastOfMonth(day), today);
    } else {
        m_start = day.FirstOfMonth(-kMonthsBeforeAMonth);
        m_end = day.FirstOfMonth();
    }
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

CString CSeriesRequest::Period(const CCalendarDate& day) const {
    return m_frequency == SeriesFrequency::Daily ? day.Iso() : day.Iso().substr(0, 7);
}

CString CSeriesRequest::Query() const {
    return CString(m_frequency == SeriesFrequency::Daily ? "D." : "M.") + JoinedCodes() +
           ".EUR.SP00.A?startPeriod=" + Period(m_start) + "&endPeriod=" + Period(m_end) +
           "&detail=dataonly";
}

CString CSeriesRequest::CacheName() const {
    return CString(m_frequency == SeriesFrequency::Daily ? "EXR-" : "EXR-M-") + JoinedCodes() +
           "-" + Period(m_start) + "-" + Period(m_end) + ".xml";
}

// A month's average is there only after the month.
bool CSeriesRequest::Complete(const CCalendarDate& today) const {
    return m_frequency == SeriesFrequency::Daily ? m_end < today : m_end < today.FirstOfMonth();
}
