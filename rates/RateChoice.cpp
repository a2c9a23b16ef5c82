/*
 * Works out a RateChoice for a pair of currencies and a typed day. ChooseRate does this from daily
 * publications and ChooseMonthlyRate from monthly averages. Both check the typed day first, then
 * settle fixed euro rates, which need no publication, then refuse days before the first rates and
 * currencies whose rates ended. Only after that do they look up a publication and compute the
 * cross rate. Each check that decides sets problem and returns, and problem stays NothingToChoose
 * when a currency is not chosen or the rates are empty.
 */
#include "rates/RateChoice.h"

#include "core/NumberText.h"
#include "rates/Currencies.h"

#include <utility>

const CCalendarDate RateChoice::kFirstPublication = *CCalendarDate::Of(1999, 1, 4);

// Offered only for a rate of fewer than kFewDigits significant digits, and only when the other
// direction's text still fits a number text.
bool RateChoice::OfferReversed() const {
    return FewDigits() && reversed &&
           reversed->Text().size() <= static_cast<std::size_t>(CNumberText::kMaxTextLength);
}

namespace {

// The rate of the two texts and the other direction, when a number text
// holds it and it is not 0 on seven places.
void Rate(RateChoice& choice, std::string_view baseRate, std::string_view valueRate) {
    using Problem = RateChoice::Problem;
    choice.baseRate = CString(baseRate);
    choice.valueRate = CString(valueRate);
    choice.rate = CCrossRate::Of(baseRate, valueRate);
    // reversed is kept even when rate is reset below, but OfferReversed and FewDigits need rate,
    // so it is not offered then.
    choice.reversed = CCrossRate::Of(valueRate, baseRate);
    // TooLarge is tested before RoundsToZero, and either one resets rate, so a choice with a
    // problem carries no rate; baseRate and valueRate stay as written.
    if (choice.rate->Text().size() > static_cast<std::size_t>(CNumberText::kMaxTextLength)) {
        choice.problem = Problem::TooLarge;
        choice.rate.reset();
    } else if (choice.rate->SignificantDigits() == 0) {
        choice.problem = Problem::RoundsToZero;
        choice.rate.reset();
    } else {
        choice.problem = Problem::None;
    }
}

// The day typed, checked: nothing with the choice's problem set.
std::optional<CCalendarDate> AskedDay(RateChoice& choice, std::string_view dateText,
                                      const CCalendarDate& today) {
    using Problem = RateChoice::Problem;
    choice.asked = today;
    // A text of only spaces and tabs counts as not typed: the newest publication, asked for today.
    choice.typed = dateText.find_first_not_of(" \t") != std::string_view::npos;
    if (!choice.typed) {
        return today;
    }
    const std::optional<CCalendarDate> date = CCalendarDate::FromGerman(dateText, today);
    if (!date) {
        // A text of the right form that FromGerman refuses names a day that does not exist, such
        // as "31.02.2020"; anything else is DateForm.
        choice.problem =
            CCalendarDate::HasGermanForm(dateText) ? Problem::NoSuchDay : Problem::DateForm;
        return std::nullopt;
    }
    // asked holds the typed day even when it is FutureDay.
    choice.asked = *date;
    if (*date > today) {
        choice.problem = Problem::FutureDay;
        return std::nullopt;
    }
    return date;
}

// Two fixed currencies, or one against the euro: decided without a
// publication. False when the rate needs one.
bool ChooseFixed(RateChoice& choice, std::string_view base, std::string_view value,
                 const std::optional<std::string_view>& fixedBase,
                 const std::optional<std::string_view>& fixedValue) {
    // The same fixed currency on both sides is not BothFixed: it goes on like a pair that needs a
    // publication.
    if (fixedBase && fixedValue && base != value) {
        choice.problem = RateChoice::Problem::BothFixed;
        return true;
    }
    // One fixed currency against the euro: the euro's side is "1", so a base fixed at x per euro
    // gives x / 1, and day is the asked day because no publication is looked up.
    if ((fixedBase && value == kEuro) || (fixedValue && base == kEuro)) {
        choice.fixedPair = true;
        choice.day = choice.asked;
        Rate(choice, fixedBase.value_or("1"), fixedValue.value_or("1"));
        return true;
    }
    return false;
}

// A currency whose reference rates ended more than `slack` days before the
// day has none: nothing to ask for.
bool ChooseEnded(RateChoice& choice, std::string_view base, std::string_view value,
                 const CCalendarDate& day, long long slack) {
    // Fixed currencies are passed over, since their fixed rate does not end.
    for (const auto& [code, fixed] :
         {std::pair{base, choice.baseFixed}, std::pair{value, choice.valueFixed}}) {
        const std::optional<CCalendarDate> last = fixed ? std::nullopt : LastPublication(code);
        // With slack 7 and a last publication on day number 100, asked day 108 gives 8 > 7, which
        // is CurrencyEnded, while day 107 goes on. With slack 0 (months), any month beginning
        // after the last publication ends here.
        if (last && day.DayNumber() - last->DayNumber() > slack) {
            choice.problem = RateChoice::Problem::CurrencyEnded;
            choice.missing = CString(code);
            choice.day = *last;
            return true;
        }
    }
    return false;
}

// The rate of a publication's day, each currency's fixed rate where it has one.
void ChooseFromDay(RateChoice& choice, const RatesDay& day, std::string_view base,
                   std::string_view value, const std::optional<std::string_view>& fixedBase,
                   const std::optional<std::string_view>& fixedValue) {
    choice.day = day.date;
    const std::optional<std::string_view> baseRate = fixedBase ? fixedBase : day.RateOf(base);
    const std::optional<std::string_view> valueRate = fixedValue ? fixedValue : day.RateOf(value);
    if (!baseRate || !valueRate) {
        choice.problem = RateChoice::Problem::CurrencyMissing;
        // When both rates are missing, base is named.
        choice.missing = CString(baseRate ? value : base);
        return;
    }
    Rate(choice, *baseRate, *valueRate);
}

} // namespace

RateChoice ChooseRate(const CReferenceRates& rates, std::string_view base, std::string_view value,
                      std::string_view dateText, const CCalendarDate& today) {
    using Problem = RateChoice::Problem;
    RateChoice choice;
    // The day is checked before the currencies, so a date problem is reported even with a currency
    // not chosen.
    if (!AskedDay(choice, dateText, today) || base.empty() || value.empty()) {
        return choice; // a problem of the day, or NothingToChoose
    }
    const std::optional<std::string_view> fixedBase = FixedRate(base, choice.asked);
    const std::optional<std::string_view> fixedValue = FixedRate(value, choice.asked);
    choice.baseFixed = fixedBase.has_value();
    choice.valueFixed = fixedValue.has_value();
    if (ChooseFixed(choice, base, value, fixedBase, fixedValue)) {
        return choice;
    }
    // Only a typed day is checked against the first publication.
    if (choice.typed && choice.asked < RateChoice::kFirstPublication) {
        choice.problem = Problem::BeforeFirstRates;
        return choice;
    }
    if (ChooseEnded(choice, base, value, choice.asked, RateChoice::kDaysBack)) {
        return choice;
    }
    if (rates.Empty()) {
        return choice; // NothingToChoose
    }
    // DayFor gives that day's publication or the last before it, or nullptr before every held day;
    // Newest() is reached only after Empty() returned false.
    const RatesDay* day = choice.typed ? rates.DayFor(choice.asked) : &rates.Newest();
    if (day == nullptr) {
        choice.problem = Problem::BeforeTheRates;
        return choice;
    }
    ChooseFromDay(choice, *day, base, value, fixedBase, fixedValue);
    return choice;
}

RateChoice ChooseMonthlyRate(const CReferenceRates& averages, std::string_view base,
                             std::string_view value, std::string_view dateText,
                             const CCalendarDate& today) {
    using Problem = RateChoice::Problem;
    RateChoice choice;
    choice.monthly = true;
    if (!AskedDay(choice, dateText, today) || base.empty() || value.empty()) {
        return choice;
    }
    // Any day stands for its month: 15.11.2020 asks for 01.11.2020.
    const CCalendarDate month = choice.asked.FirstOfMonth();
    // With today 11.12.2026 the limit is 01.12.2026, so December and later are MonthNotEnded and
    // November goes on.
    if (month >= today.FirstOfMonth()) {
        choice.problem = Problem::MonthNotEnded;
        return choice;
    }
    const std::optional<std::string_view> fixedBase = FixedRate(base, month);
    const std::optional<std::string_view> fixedValue = FixedRate(value, month);
    choice.baseFixed = fixedBase.has_value();
    choice.valueFixed = fixedValue.has_value();
    if (ChooseFixed(choice, base, value, fixedBase, fixedValue)) {
        // ChooseFixed set day to the asked day; a monthly choice keeps the month's first day
        // instead.
        choice.day = month;
        return choice;
    }
    // Months are compared, so January 1999 passes although its first day lies before 4 January.
    if (month < RateChoice::kFirstPublication.FirstOfMonth()) {
        choice.problem = Problem::BeforeFirstRates;
        return choice;
    }
    // A month that began after the last publication has no average.
    if (ChooseEnded(choice, base, value, month, 0)) {
        return choice;
    }
    if (averages.Empty()) {
        return choice; // NothingToChoose
    }
    const RatesDay* day = averages.DayFor(month);
    // DayFor may return an earlier month's averages; only the month itself counts.
    if (day == nullptr || day->date != month) {
        choice.day = month;
        choice.problem = Problem::CurrencyMissing;
        // When base is fixed or the euro it needs no average, so value is named; otherwise base is
        // named.
        choice.missing = CString(fixedBase || base == kEuro ? value : base);
        return choice;
    }
    ChooseFromDay(choice, *day, base, value, fixedBase, fixedValue);
    return choice;
}
