/*
 * Keeps each currency's published rates in series sorted by code, each series a vector of (day
 * number, rate text) pairs sorted by day, so Add and the lookups both use binary search.
 * ChooseCurrencyRate first settles every case that needs no published rate. It then reads a
 * month's average, or the newest daily rate within the look-back, and sorts any miss into a
 * problem.
 */
#include "rates/CurrencyRates.h"

#include "rates/Currencies.h"
#include "rates/RateChoice.h"
#include "rates/TargetDays.h"

#include <algorithm>

// Merges in place: a new code or day is inserted at its sorted position, and a day already held is
// overwritten, so overlapping batches keep the later text.
void CCurrencyRates::Add(const CReferenceRates& days) {
    for (const RatesDay& day : days.Days()) {
        for (const ReferenceRate& rate : day.rates) {
            auto series = std::lower_bound(
                m_series.begin(), m_series.end(), rate.code,
                [](const Series& held, const CString& code) { return held.code < code; });
            if (series == m_series.end() || series->code != rate.code) {
                series = m_series.insert(series, Series{rate.code, {}});
            }
            // Day numbers are the key so that LastOnOrBefore can measure gaps by plain
            // subtraction.
            const long long number = day.date.DayNumber();
            auto at =
                std::lower_bound(series->rates.begin(), series->rates.end(), number,
                                 [](const auto& held, long long key) { return held.first < key; });
            if (at != series->rates.end() && at->first == number) {
                at->second = rate.rate;
            } else {
                series->rates.insert(at, {number, rate.rate});
            }
        }
    }
}

std::optional<std::pair<CCalendarDate, std::string_view>>
CCurrencyRates::LastOnOrBefore(std::string_view code, const CCalendarDate& day,
                               long long daysBack) const {
    const auto series =
        std::lower_bound(m_series.begin(), m_series.end(), code,
                         [](const Series& held, std::string_view key) { return held.code < key; });
    if (series == m_series.end() || series->code != code) {
        return std::nullopt;
    }
    const long long number = day.DayNumber();
    const auto after =
        std::upper_bound(series->rates.begin(), series->rates.end(), number,
                         [](long long key, const auto& held) { return key < held.first; });
    if (after == series->rates.begin() || number - std::prev(after)->first > daysBack) {
        return std::nullopt;
    }
    const auto& [last, rate] = *std::prev(after);
    return std::pair{CCalendarDate::FromDayNumber(last), std::string_view(rate)};
}

namespace {

using Problem = CurrencyRate::Problem;

// What is decided without the published rates: the euro, a fixed rate, a
// day or currency that can have none. False when the rate must be read.
bool DecideWithoutRates(CurrencyRate& choice, const CCalendarDate& today) {
    // A monthly choice is judged throughout by the month's first day, which is also where the
    // month's average is stored.
    const CCalendarDate day = choice.monthly ? choice.asked.FirstOfMonth() : choice.asked;
    // The order of the checks decides which problem wins: the euro is answered even for a future
    // day, and an unknown currency is reported before a future day.
    if (choice.code == kEuro) {
        choice.problem = Problem::None;
        choice.euro = true;
        choice.rate = "1";
        choice.day = day;
    } else if (FindCurrency(choice.code).germanName.empty()) {
        choice.problem = Problem::UnknownCurrency;
    } else if (choice.asked > today) {
        choice.problem = Problem::FutureDay;
    } else if (const std::optional<std::string_view> fixed = FixedRate(choice.code, day)) {
        choice.problem = Problem::None;
        choice.fixed = true;
        choice.rate = CString(*fixed);
        choice.day = *EuroDay(choice.code);
    } else if (day < (choice.monthly ? RateChoice::kFirstPublication.FirstOfMonth()
                                     : RateChoice::kFirstPublication)) {
        choice.problem = Problem::BeforeFirstRates;
    } else if (const std::optional<CCalendarDate> last = LastPublication(choice.code);
               last &&
               day.DayNumber() - last->DayNumber() > (choice.monthly ? 0 : RateChoice::kDaysBack)) {
        choice.problem = Problem::Ended;
        choice.day = *last;
    } else if (choice.monthly && day >= today.FirstOfMonth()) {
        choice.problem = Problem::MonthNotEnded;
    } else {
        // Returning false leaves problem at NeedsRates, which the caller returns when it has no
        // published rates.
        return false;
    }
    return true;
}

} // namespace

CurrencyRate ChooseCurrencyRate(const CCurrencyRates* published, std::string_view code,
                                const CCalendarDate& day, bool monthly,
                                const CCalendarDate& today) {
    CurrencyRate choice;
    choice.code = CString(code);
    choice.asked = day;
    choice.monthly = monthly;
    if (DecideWithoutRates(choice, today) || published == nullptr) {
        return choice; // decided, or NeedsRates
    }
    if (monthly) {
        const CCalendarDate month = day.FirstOfMonth();
        // daysBack 0 demands an entry exactly on the month's first day, where the averages are
        // held.
        const auto average = published->LastOnOrBefore(code, month, 0);
        choice.problem = average ? Problem::None : Problem::NoMonthAverage;
        if (average) {
            choice.rate = CString(average->second);
            choice.day = month;
        }
        return choice;
    }
    const auto last = published->LastOnOrBefore(code, day, RateChoice::kDaysBack);
    // An earlier day's rate is accepted unless the asked day is today and today is a publication
    // day. In that case only today's own publication counts, and a miss becomes NotYetPublished
    // instead of taking yesterday's rate.
    if (last && (last->first == day || day != today || !IsPublicationDay(today))) {
        choice.problem = Problem::None;
        choice.rate = CString(last->second);
        choice.day = last->first;
    } else {
        choice.problem = day == today && IsPublicationDay(today) ? Problem::NotYetPublished
                                                                 : Problem::NoneInTheWeek;
    }
    return choice;
}
