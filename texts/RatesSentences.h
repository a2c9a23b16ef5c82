#pragma once

#include "base/String.h"
#include "rates/RatesFetch.h"
#include "rates/RatesSource.h"

#include <chrono>
#include <string_view>

// The rates dialog's lines for an answer of the rates source and the state
// of its files, in German from the program's string table: what its labels
// show, the line that "Kopieren" puts on the clipboard, the questions asked
// before an old or imprecise rate is taken, and every fault of a fetch. It
// knows no window: the dialog sets the texts, a list's conversion names
// faults with them.
class CRatesSentences {
public:
    // What the labels show. A line breaks at its spaces, but never inside
    // "1 EUR", between a number and its currency, or inside a day or a
    // month: those spaces are no-break spaces (in labels only, never in
    // Kopieren's line or in a file).
    struct Labels {
        CString rate;    // as the field "Kurs" takes it
        CString meaning; // "1 EUR = 1,0432000 USD"
        CString stand;   // the publication or month the rate is of
        CString hint;    // why there is none, a fixed rate, few digits
        CString status;  // loading, failures, old or cached rates
    };

    // The time limit of a fetch, as a timed-out fetch's fault names it.
    explicit CRatesSentences(std::chrono::milliseconds timeLimit);

    Labels LabelsOf(const RatesAnswer& answer, const RatesStatus& status) const;
    // "1 EUR = 1,1838000 USD (EZB-Monatsdurchschnitt November 2020)": the
    // rate as the dialog shows it, and where it comes from.
    CString CopyLine(const RatesAnswer& answer) const;
    // Why Enter takes nothing: the hint, else the status; empty when there
    // is nothing to say.
    CString WhyNoRate(const RatesAnswer& answer, const RatesStatus& status) const;
    // Before an old publication or a rate of few digits is taken.
    CString ConfirmOld(const RatesAnswer& answer) const;
    CString ConfirmFewDigits(const RatesAnswer& answer) const;
    CString Failure(const FetchFault& fault) const;

private:
    CString Meaning(const RatesAnswer& answer) const;
    CString Stand(const RatesAnswer& answer) const;
    CString Hint(const RatesAnswer& answer) const;
    CString RateHint(const RatesAnswer& answer) const;
    CString Status(const RatesStatus& status) const;

    std::chrono::milliseconds m_timeLimit;
};

// The text with no-break spaces where a line must not break: between a
// number and a currency code ("1 EUR", "0,8989647 CHF"), after a weekday
// ("Fr 23.12.2016", "Sonntag, 25.12."), before a month's year ("November 2020").
CString KeptTogether(std::string_view text);
