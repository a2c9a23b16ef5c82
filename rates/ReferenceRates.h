#pragma once

#include "base/String.h"
#include "core/CalendarDate.h"

#include <optional>
#include <string_view>
#include <vector>

// One currency's published rate: units of it per one euro, as the text stood.
struct ReferenceRate {
    CString code;
    CString rate; // a plain positive decimal with a decimal point
};

// The rates of one publication day, sorted by code; the euro is not listed.
struct RatesDay {
    CCalendarDate date;
    std::vector<ReferenceRate> rates;

    // Units of the currency per euro ("1" for the euro), or nothing.
    std::optional<std::string_view> RateOf(std::string_view code) const;
};

// Why a file was refused. Each refusal keeps nothing of the file.
enum class RatesProblem {
    None,
    NotXml,            // not well-formed, cut off, or empty
    WebPage,           // an HTML page: a server's error or maintenance page
    DocumentType,      // a document type declaration (DTD, entities)
    NotReferenceRates, // XML, but not the reference rates' envelope
    OtherSeries,       // a series of another currency or kind than asked
    BadDate,           // a day without a date, or one that does not exist
    BadRate,           // a rate that is not a plain positive decimal
    CurrencyTwice,     // one currency twice on one day
    DayTwice,          // one day twice
    NoRates,           // no day with a rate
};

// The euro foreign exchange reference rates of one or more days, read from
// the published XML files, newest day first.
class CReferenceRates {
public:
    CReferenceRates() = default;

    // Reads a daily or a history file; on a problem the result is empty.
    static CReferenceRates FromXml(std::string_view document, RatesProblem& problem);
    // Days that were read elsewhere: no date twice, each day's rates sorted
    // by code.
    static CReferenceRates FromDays(std::vector<RatesDay> days);

    bool Empty() const { return m_days.empty(); }
    const RatesDay& Newest() const { return m_days.front(); }
    const RatesDay& Oldest() const { return m_days.back(); }
    const std::vector<RatesDay>& Days() const { return m_days; }

    // The rates in force on a day: those of that day or of the last
    // publication before it; null when the day lies before the oldest.
    const RatesDay* DayFor(const CCalendarDate& date) const;
    // The days from first to last.
    CReferenceRates Window(const CCalendarDate& first, const CCalendarDate& last) const;

    // Takes the days of another file; for a day in both, the other's rates.
    void Merge(const CReferenceRates& other);

    // Every code of any day, and the euro, sorted.
    std::vector<CString> Codes() const;

private:
    std::vector<RatesDay> m_days; // newest first, no date twice
};
