#pragma once

#include "base/String.h"
#include "core/CalendarDate.h"
#include "core/CrossRate.h"
#include "rates/ReferenceRates.h"

#include <optional>
#include <string_view>

// The rate of a pair of currencies on a day, by the rules of the reference
// rates: the publication of that day or the last one before it (the newest
// without a day), as r(base) / r(value), or why there is none. A currency
// that took the euro has its fixed rate from its euro day on: against the
// euro no publication is needed; against another currency the rate goes
// through the euro; two of them have no rate between them.
struct RateChoice {
    enum class Problem {
        None,
        NothingToChoose,  // no rates yet, or a currency not chosen
        DateForm,         // the day is not TT.MM.JJJJ or TT.MM.JJ
        NoSuchDay,        // the right form, a day that does not exist
        FutureDay,        // after today
        BeforeFirstRates, // before the first reference rates were published
        BeforeTheRates,   // before every day the rates hold
        CurrencyMissing,  // a currency without a rate on that day
        TooLarge,         // more digits than a number text holds
        RoundsToZero,     // 0 on seven places
        BothFixed,        // two currencies with fixed rates to the euro on that day
        MonthNotEnded,    // the month's average is not there before its end
        CurrencyEnded,    // a currency's reference rates ended before the day (see missing, day)
        // Said by the rates source (CRatesSource), never by ChooseRate:
        UnknownCurrency, // a field names no currency of the lists
        Waiting,         // the question is still being typed, or its rates are on their way
        NoRatesInWindow, // the data service has no rate of the pair in the window asked
        SeriesFailed,    // the data service's answer could not be had
    };
    // Fewer significant digits than this lose too much of the rate: the
    // other direction keeps them.
    static constexpr int kFewDigits = 4;
    // A publication more days than this before the day asked is old: the
    // dialog asks before it takes one, and a currency whose rates ended
    // longer ago has none (TARGET never closes for so long).
    static constexpr long long kDaysBack = 7;
    // The first reference rates: of Monday, 4 January 1999.
    static const CCalendarDate kFirstPublication;

    Problem problem = Problem::NothingToChoose;
    bool typed = false;  // a day was typed
    CCalendarDate asked; // the typed day, or today
    CCalendarDate day;   // the publication the rate is of
    std::optional<CCrossRate> rate;
    std::optional<CCrossRate> reversed; // value per base, the same day
    CString missing;                    // the currency without a rate
    // The two rates per euro that the rate is of, as written (a fixed rate,
    // a published one, or "1" for the euro).
    CString baseRate;
    CString valueRate;
    bool fixedPair = false; // a fixed rate against the euro: day is the asked day
    bool monthly = false;   // a month's averages: day is the month's first
    // Which currencies have their fixed rate to the euro on the day asked
    // (for a month's averages: on the month's first day).
    bool baseFixed = false;
    bool valueFixed = false;

    bool DateProblem() const {
        return problem == Problem::DateForm || problem == Problem::NoSuchDay ||
               problem == Problem::FutureDay || problem == Problem::BeforeFirstRates ||
               problem == Problem::BeforeTheRates || problem == Problem::NoRatesInWindow ||
               problem == Problem::SeriesFailed || problem == Problem::MonthNotEnded;
    }
    bool FewDigits() const { return rate && rate->SignificantDigits() < kFewDigits; }
    // A rate of few digits whose other direction fits a number text.
    bool OfferReversed() const;
    // A day's rate of a publication more than kDaysBack days before the day.
    bool OldPublication() const {
        return rate && !monthly && asked.DayNumber() - day.DayNumber() > kDaysBack;
    }
};

// dateText empty or blank: the newest publication, asked for today.
RateChoice ChooseRate(const CReferenceRates& rates, std::string_view base, std::string_view value,
                      std::string_view dateText, const CCalendarDate& today);

// The rate of the monthly averages of the month of the day typed (today's
// without one), which has ended: from the averages of that very month (a
// fixed rate for the months of the euro), never of another.
RateChoice ChooseMonthlyRate(const CReferenceRates& averages, std::string_view base,
                             std::string_view value, std::string_view dateText,
                             const CCalendarDate& today);
