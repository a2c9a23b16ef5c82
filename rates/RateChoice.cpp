#include "rates/RateChoice.h"

#include "core/NumberText.h"
#include "rates/Currencies.h"

const CCalendarDate RateChoice::kFirstPublication = *CCalendarDate::Of(1999, 1, 4);

namespace {

// The rate of the two texts and the other direction, when a number text
// holds it and it is not 0 on seven places.
void Rate(RateChoice& choice, std::string_view baseRate, std::string_view valueRate) {
    using Problem = RateChoice::Problem;
    choice.baseRate = CString(baseRate);
    choice.valueRate = CString(valueRate);
    choice.rate = CCrossRate::Of(baseRate, valueRate);
    choice.reversed = CCrossRate::Of(valueRate, baseRate);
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

} // namespace

RateChoice ChooseRate(const CReferenceRates& rates, std::string_view base, std::string_view value,
                      std::string_view dateText, const CCalendarDate& today) {
    using Problem = RateChoice::Problem;
    RateChoice choice;
    choice.asked = today;
    choice.typed = dateText.find_first_not_of(" \t") != std::string_view::npos;
    if (choice.typed) {
        const std::optional<CCalendarDate> date = CCalendarDate::FromGerman(dateText, today);
        if (!date) {
            choice.problem =
                CCalendarDate::HasGermanForm(dateText) ? Problem::NoSuchDay : Problem::DateForm;
            return choice;
        }
        choice.asked = *date;
        if (*date > today) {
            choice.problem = Problem::FutureDay;
            return choice;
        }
    }
    if (base.empty() || value.empty()) {
        return choice; // NothingToChoose
    }
    const std::optional<std::string_view> fixedBase = FixedRate(base, choice.asked);
    const std::optional<std::string_view> fixedValue = FixedRate(value, choice.asked);
    if (fixedBase && fixedValue && base != value) {
        choice.problem = Problem::BothFixed;
        return choice;
    }
    if ((fixedBase && value == kEuro) || (fixedValue && base == kEuro)) {
        choice.fixedPair = true;
        choice.day = choice.asked;
        Rate(choice, fixedBase.value_or("1"), fixedValue.value_or("1"));
        return choice;
    }
    if (choice.typed && choice.asked < RateChoice::kFirstPublication) {
        choice.problem = Problem::BeforeFirstRates;
        return choice;
    }
    if (rates.Empty()) {
        return choice; // NothingToChoose
    }
    const RatesDay* day = choice.typed ? rates.DayFor(choice.asked) : &rates.Newest();
    if (day == nullptr) {
        choice.problem = Problem::BeforeTheRates;
        return choice;
    }
    choice.day = day->date;
    const std::optional<std::string_view> baseRate = fixedBase ? fixedBase : day->RateOf(base);
    const std::optional<std::string_view> valueRate = fixedValue ? fixedValue : day->RateOf(value);
    if (!baseRate || !valueRate) {
        choice.problem = Problem::CurrencyMissing;
        choice.missing = CString(baseRate ? value : base);
        return choice;
    }
    Rate(choice, *baseRate, *valueRate);
    return choice;
}
