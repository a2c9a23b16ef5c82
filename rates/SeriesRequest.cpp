/*
 * Builds the windows asked of the data service for the euro reference rates and turns each into
 * the service's query text and a cache file name. A window is built either around one day for a
 * pair, or from an explicit list of codes and a span. Both constructors drop the euro and keep the
 * codes sorted and each once. That way equal windows compare equal, and JoinedCodes has a single
 * spelling for them. FromCacheName inverts CacheName and accepts a name only if the rebuilt window
 * spells it back exactly. Complete and Contains let a store decide which answers may be cached and
 * which held answer serves a later question.
 */
#include "rates/SeriesRequest.h"

#include "rates/Currencies.h"

#include <algorithm>

namespace {

constexpr int kMonthsBeforeADay = 2;
constexpr int kMonthsBeforeAMonth = 11;

// Goes to the first of the following month and back one day, so month lengths need no table:
// 2020-02-10 gives 2020-03-01 minus one, 2020-02-29.
CCalendarDate LastOfMonth(const CCalendarDate& day) {
    return CCalendarDate::FromDayNumber(day.FirstOfMonth(1).DayNumber() - 1);
}

} // namespace

CSeriesRequest::CSeriesRequest(std::string_view base, std::string_view value,
                               const CCalendarDate& day, const CCalendarDate& today,
                               SeriesFrequency frequency)
    : m_frequency(frequency) {
    if (frequency == SeriesFrequency::Daily) {
        // For day 2016-11-15 and today 2017-01-10 the window is 2016-09-01 to 2016-11-30; with
        // today 2016-11-15 the end stops at today.
        m_start = day.FirstOfMonth(-kMonthsBeforeADay);
        m_end = std::min(LastOfMonth(day), today);
    } else {
        // For day 2020-11-27 the window is 2019-12-01 to 2020-11-01, written as the periods
        // 2019-12 and 2020-11.
        m_start = day.FirstOfMonth(-kMonthsBeforeAMonth);
        m_end = day.FirstOfMonth();
    }
    // The euro is skipped: EUR/EUR leaves no code, and a pair with the same code twice is reduced
    // to one by the unique below.
    for (const std::string_view code : {base, value}) {
        if (code != kEuro) {
            m_codes.emplace_back(code);
        }
    }
    // Sorting comes first because unique drops only adjacent repeats; the sorted order is also
    // what Contains relies on.
    std::sort(m_codes.begin(), m_codes.end());
    m_codes.erase(std::unique(m_codes.begin(), m_codes.end()), m_codes.end());
}

CSeriesRequest::CSeriesRequest(std::span<const CString> codes, const CCalendarDate& start,
                               const CCalendarDate& end, SeriesFrequency frequency)
    : m_frequency(frequency), m_start(start), m_end(end) {
    for (const CString& code : codes) {
        if (code != kEuro) {
            m_codes.push_back(code);
        }
    }
    std::sort(m_codes.begin(), m_codes.end());
    m_codes.erase(std::unique(m_codes.begin(), m_codes.end()), m_codes.end());
}

// "EXR-" ["M-"] codes joined by "+" "-" first "-" last ".xml", the days as
// the service writes them.
std::optional<CSeriesRequest> CSeriesRequest::FromCacheName(std::string_view name) {
    constexpr std::string_view kPrefix = "EXR-";
    constexpr std::string_view kMonths = "M-";
    constexpr std::string_view kSuffix = ".xml";
    const std::string_view whole = name;
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) {
        return std::nullopt;
    }
    name = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    const bool monthly = name.starts_with(kMonths);
    if (monthly) {
        name.remove_prefix(kMonths.size());
    }
    const std::size_t periodLength = monthly ? 7 : 10; // "2020-11", "2020-11-27"
    // Needs two periods, the two dashes before them and a code of at least three letters:
    // "CHF-2016-10-01-2016-12-31" has 3+1+10+1+10 = 25 characters, with dashes at size-11 and
    // size-22.
    if (name.size() < 2 * periodLength + 2 + 3 || name[name.size() - periodLength - 1] != '-' ||
        name[name.size() - 2 * periodLength - 2] != '-') {
        return std::nullopt;
    }
    const auto day = [monthly](std::string_view period) {
        // A monthly period gets "-01" so that it parses as the first day of its month.
        return CCalendarDate::FromIso(monthly ? CString(period) + "-01" : CString(period));
    };
    const std::optional<CCalendarDate> start =
        day(name.substr(name.size() - 2 * periodLength - 1, periodLength));
    const std::optional<CCalendarDate> end = day(name.substr(name.size() - periodLength));
    std::vector<CString> codes;
    // find gives npos on the last piece, and min clamps it to the size, which ends the loop; any
    // piece that fails IsCurrencyCode or is the euro refuses the whole name.
    for (std::string_view joined = name.substr(0, name.size() - 2 * periodLength - 2);;) {
        const std::size_t plus = std::min(joined.find('+'), joined.size());
        codes.emplace_back(joined.substr(0, plus));
        if (!IsCurrencyCode(codes.back()) || codes.back() == kEuro) {
            return std::nullopt;
        }
        if (plus == joined.size()) {
            break;
        }
        joined.remove_prefix(plus + 1);
    }
    if (!start || !end || *end < *start) {
        return std::nullopt;
    }
    const CSeriesRequest request(codes, *start, *end,
                                 monthly ? SeriesFrequency::Monthly : SeriesFrequency::Daily);
    // One name for one window: codes sorted, each once.
    return request.CacheName() == whole ? std::optional(request) : std::nullopt;
}

CString CSeriesRequest::JoinedCodes() const {
    CString joined;
    for (const CString& code : m_codes) {
        // Only the first code goes without a leading "+".
        joined += (joined.empty() ? "" : "+") + code;
    }
    return joined;
}

CString CSeriesRequest::Period(const CCalendarDate& day) const {
    // A monthly period is the first seven characters of the ISO day, "2020-11".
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
    // Monthly end 2020-11-01 is complete on 2020-12-03 (before 2020-12-01) but not on 2020-11-30.
    return m_frequency == SeriesFrequency::Daily ? m_end < today : m_end < today.FirstOfMonth();
}

bool CSeriesRequest::Contains(const CSeriesRequest& other) const {
    // std::includes needs both code lists sorted, which the constructors guarantee; a window with
    // no codes is contained in any same-frequency window covering its days.
    return m_frequency == other.m_frequency && m_start <= other.m_start && other.m_end <= m_end &&
           std::includes(m_codes.begin(), m_codes.end(), other.m_codes.begin(),
                         other.m_codes.end());
}
