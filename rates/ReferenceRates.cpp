/*
 * Parses a reference-rates XML document into days of rates and keeps them as CReferenceRates,
 * sorted newest first. FromXml drives ReadRatesDocument with a RatesHandler. The handler counts
 * element depth, starts a day for each third-level Cube and adds a rate for each fourth-level one,
 * and records the first problem. FromXml then sorts the days and refuses duplicate dates. DayFor,
 * Window, Merge and Codes all work on that newest-first order, and RateOf's binary search needs
 * each day's rates sorted by code, as EndDay leaves them.
 */
#include "rates/ReferenceRates.h"

#include "core/CrossRate.h"
#include "rates/Currencies.h"
#include "rates/RatesDocument.h"

#include <algorithm>

namespace {

constexpr std::string_view kEnvelopeNamespace = "http://www.gesmes.org/xml/2002-08-01";
constexpr std::string_view kRatesNamespace = "http://www.ecb.int/vocabulary/2002-08-01/eurofxref";

// The published shape: Envelope > Cube > Cube time='…' > Cube currency='…'
// rate='…'. Elements of other names or namespaces are passed over with all
// they hold, so that additions to the format do no harm. After the first
// problem the rest of the document is only read through.
class RatesHandler final : public CXmlHandler {
public:
    void StartElement(std::string_view namespaceUri, std::string_view localName,
                      std::span<const XmlAttribute> attributes) override {
        // Depth grows for every element, skipped or not, so it stays matched with the decrement in
        // EndElement.
        ++m_depth;
        if (m_skipFrom != 0 || problem != RatesProblem::None) {
            return;
        }
        if (m_depth == 1) {
            // A top-level html element is reported as a web page, whatever its namespace.
            if (localName == "html") {
                problem = RatesProblem::WebPage;
            } else {
                Expect(namespaceUri == kEnvelopeNamespace && localName == "Envelope",
                       RatesProblem::NotReferenceRates);
            }
        } else if (namespaceUri != kRatesNamespace || localName != "Cube" || m_depth > 4) {
            // Any element that is not a Cube of the rates namespace, or lies deeper than four, is
            // skipped with all it holds. The second-level Cube passes through no branch and is
            // accepted without checks.
            m_skipFrom = m_depth;
        } else if (m_depth == 3) {
            StartDay(AttributeOf(attributes, "time"));
        } else if (m_depth == 4) {
            AddRate(AttributeOf(attributes, "currency"), AttributeOf(attributes, "rate"));
        }
    }

    void EndElement() override {
        // This is checked before the decrement, while m_depth still equals the depth at which the
        // skip began.
        if (m_depth == m_skipFrom) {
            m_skipFrom = 0;
        } else if (m_depth == 3 && m_skipFrom == 0 && problem == RatesProblem::None) {
            EndDay();
        }
        --m_depth;
    }

    RatesProblem problem = RatesProblem::None;
    std::vector<RatesDay> days;

private:
    bool Expect(bool condition, RatesProblem otherwise) {
        if (!condition) {
            problem = otherwise;
        }
        return condition;
    }

    void StartDay(std::optional<std::string_view> time) {
        const std::optional<CCalendarDate> date =
            time ? CCalendarDate::FromIso(*time) : std::nullopt;
        // Even a bad date gets a fresh day, so its rates never join the previous day's; the
        // problem stops the rest of the parse anyway.
        m_day = RatesDay{date.value_or(CCalendarDate()), {}};
        Expect(date.has_value(), RatesProblem::BadDate);
    }

    // An entry whose code is no currency code is passed over; a bad rate
    // spoils the whole file, since its other rates may be as wrong.
    void AddRate(std::optional<std::string_view> code, std::optional<std::string_view> rate) {
        // Expect runs only for an entry whose code passed, so a bad rate beside a non-currency
        // code or the euro is dropped without a problem.
        if (code && IsCurrencyCode(*code) && *code != kEuro &&
            Expect(rate && CCrossRate::IsPlainPositiveDecimal(*rate), RatesProblem::BadRate)) {
            m_day.rates.push_back({CString(*code), CString(*rate)});
        }
    }

    void EndDay() {
        // Sorting by code puts duplicate codes side by side for adjacent_find, and gives RateOf
        // the order its lower_bound needs.
        std::sort(m_day.rates.begin(), m_day.rates.end(),
                  [](const ReferenceRate& a, const ReferenceRate& b) { return a.code < b.code; });
        const auto twice = std::adjacent_find(
            m_day.rates.begin(), m_day.rates.end(),
            [](const ReferenceRate& a, const ReferenceRate& b) { return a.code == b.code; });
        if (twice != m_day.rates.end()) {
            problem = RatesProblem::CurrencyTwice;
        } else if (!m_day.rates.empty()) {
            days.push_back(std::move(m_day));
        }
    }

    int m_depth = 0;
    int m_skipFrom = 0; // depth of the element being passed over, or 0
    RatesDay m_day;
};

bool NewerFirst(const RatesDay& a, const RatesDay& b) {
    return a.date > b.date;
}

} // namespace

std::optional<std::string_view> RatesDay::RateOf(std::string_view code) const {
    // The euro is answered without a lookup, since AddRate never stores it.
    if (code == kEuro) {
        return "1";
    }
    const auto found = std::lower_bound(
        rates.begin(), rates.end(), code,
        [](const ReferenceRate& rate, std::string_view key) { return rate.code < key; });
    if (found != rates.end() && found->code == code) {
        return found->rate;
    }
    return std::nullopt;
}

// A document that breaks off or declares a type is refused for that,
// whatever its elements held before: every system's reader finds the same.
CReferenceRates CReferenceRates::FromXml(std::string_view document, RatesProblem& problem) {
    CReferenceRates result;
    RatesHandler handler;
    // A problem from the reader itself takes precedence over what the handler found.
    problem = ReadRatesDocument(document, handler);
    if (problem == RatesProblem::None) {
        problem = handler.problem;
    }
    if (problem == RatesProblem::None && handler.days.empty()) {
        problem = RatesProblem::NoRates;
    }
    if (problem != RatesProblem::None) {
        return result;
    }
    result.m_days = std::move(handler.days);
    // After sorting, two days with the same date sit next to each other, where adjacent_find finds
    // them.
    std::sort(result.m_days.begin(), result.m_days.end(), NewerFirst);
    const auto twice =
        std::adjacent_find(result.m_days.begin(), result.m_days.end(),
                           [](const RatesDay& a, const RatesDay& b) { return a.date == b.date; });
    if (twice != result.m_days.end()) {
        problem = RatesProblem::DayTwice;
        result.m_days.clear();
    }
    return result;
}

CReferenceRates CReferenceRates::FromDays(std::vector<RatesDay> days) {
    CReferenceRates result;
    result.m_days = std::move(days);
    // Only the days are ordered here; each day's rates keep the order they came in, and duplicate
    // dates are not checked.
    std::sort(result.m_days.begin(), result.m_days.end(), NewerFirst);
    return result;
}

// The days are newest first: the first day on or before the date.
const RatesDay* CReferenceRates::DayFor(const CCalendarDate& date) const {
    // On newest-first days, this yields the first day dated on or before the date. Example with
    // days 10, 8 and 5: date 9 gives 8, date 12 gives 10, and date 4 gives null.
    const auto found = std::lower_bound(
        m_days.begin(), m_days.end(), date,
        [](const RatesDay& day, const CCalendarDate& key) { return day.date > key; });
    return found != m_days.end() ? &*found : nullptr;
}

CReferenceRates CReferenceRates::Window(const CCalendarDate& first,
                                        const CCalendarDate& last) const {
    CReferenceRates window;
    for (const RatesDay& day : m_days) {
        // Both bounds are inclusive, and the window keeps the newest-first order of the walk.
        if (first <= day.date && day.date <= last) {
            window.m_days.push_back(day);
        }
    }
    return window;
}

void CReferenceRates::Merge(const CReferenceRates& other) {
    for (const RatesDay& day : other.m_days) {
        // A day of the same date is replaced whole by the other set's day, not merged rate by
        // rate.
        const auto same = std::find_if(m_days.begin(), m_days.end(),
                                       [&](const RatesDay& mine) { return mine.date == day.date; });
        if (same != m_days.end()) {
            *same = day;
        } else {
            m_days.push_back(day);
        }
    }
    // Appended days land at the end, so sorting again restores newest-first order.
    std::sort(m_days.begin(), m_days.end(), NewerFirst);
}

std::vector<CString> CReferenceRates::Codes() const {
    // The euro is listed even for an empty set; sorting and unique drop the codes that repeat
    // across days.
    std::vector<CString> codes{CString(kEuro)};
    for (const RatesDay& day : m_days) {
        for (const ReferenceRate& rate : day.rates) {
            codes.push_back(rate.code);
        }
    }
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return codes;
}
