/*
 * Turns a rates answer and the state of the rates files into the German lines of the rates dialog,
 * each from a string resource filled through FormatString. LabelsOf gathers Meaning, Stand, Hint
 * (or RateHint) and Status, and passes each through KeptTogether so that a line never breaks
 * inside a number and its code or inside a day. CopyLine and WhyNoRate use the same pieces without
 * that pass. Failure words every kind of fetch fault and is used by Status, by Hint for a failed
 * series, and by list conversions. Quoted addresses and typed text are cut to fixed lengths so the
 * dialog's lines stay short.
 */
#include "texts/RatesSentences.h"

#include "core/CalendarDate.h"
#include "framework/FormatString.h"
#include "framework/Resources.h"
#include "rates/Currencies.h"
#include "res/resource.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace {

using Problem = RateChoice::Problem;

// An address is quoted with this many characters at most, a text typed
// into a currency's field with this many: the lines that quote them must
// fit the dialog whatever the settings hold or the user typed.
constexpr std::size_t kQuotedAddressLength = 48;
// Counted in characters; an address's limit is counted in bytes.
constexpr std::size_t kQuotedTypingLength = 20;

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

// A string resource with "%1" to "%9" replaced by the arguments.
CString FormatText(unsigned id, std::initializer_list<CString> arguments = {}) {
    return FormatString(FindStringResource(id), arguments);
}

// An address as a line quotes it: its beginning and its end around "…"
// when it is longer (an allowed address is ASCII; in one that is not, a
// character may be cut at the seam, as the "…" says).
CString QuotedAddress(const CString& address) {
    if (address.size() <= kQuotedAddressLength) {
        return address;
    }
    // The head takes two thirds and the tail the rest minus one for the ellipsis. With 48: head
    // 32, tail 48 - 32 - 1 = 15, so 32 + "…" + 15 make 48 characters of an ASCII address.
    const std::size_t head = kQuotedAddressLength * 2 / 3;
    const std::size_t tail = kQuotedAddressLength - head - 1;
    return address.substr(0, head) + "\xE2\x80\xA6" + address.substr(address.size() - tail);
}

// What the user typed, as a line quotes it: its first characters (UTF-8),
// "…" for the rest.
CString QuotedTyping(const CString& typed) {
    // Counts characters as the start bytes of UTF-8 sequences, so continuation bytes never end the
    // cut.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const bool startsCharacter = (static_cast<unsigned char>(typed[i]) & 0xC0) != 0x80;
        if (startsCharacter && ++characters > kQuotedTypingLength) {
            return typed.substr(0, i) + "\xE2\x80\xA6";
        }
    }
    return typed;
}

// Answered, Broken and any value not listed all get the text for a broken download.
unsigned DownloadFailureMessage(DownloadResponse::Outcome outcome) {
    using Outcome = DownloadResponse::Outcome;
    switch (outcome) {
    case Outcome::TimedOut:
        return IDS_FAIL_TIMED_OUT;
    case Outcome::TooLarge:
        return IDS_FAIL_TOO_LARGE;
    case Outcome::NoConnection:
        return IDS_FAIL_NO_CONNECTION;
    case Outcome::SecureChannel:
        return IDS_FAIL_SECURE_CHANNEL;
    case Outcome::Unavailable:
        return IDS_FAIL_UNAVAILABLE;
    case Outcome::Answered:
    case Outcome::Broken:
        break;
    }
    return IDS_FAIL_BROKEN;
}

// NotXml, None and any value not listed all fall through to the not-XML text.
unsigned ContentFailureMessage(RatesProblem problem) {
    switch (problem) {
    case RatesProblem::WebPage:
        return IDS_BAD_WEB_PAGE;
    case RatesProblem::DocumentType:
        return IDS_BAD_DOCUMENT_TYPE;
    case RatesProblem::NotReferenceRates:
        return IDS_BAD_NOT_RATES;
    case RatesProblem::OtherSeries:
        return IDS_BAD_OTHER_SERIES;
    case RatesProblem::BadDate:
        return IDS_BAD_DATE;
    case RatesProblem::BadRate:
        return IDS_BAD_RATE;
    case RatesProblem::CurrencyTwice:
        return IDS_BAD_CURRENCY_TWICE;
    case RatesProblem::DayTwice:
        return IDS_BAD_DAY_TWICE;
    case RatesProblem::NoRates:
        return IDS_BAD_NO_RATES;
    case RatesProblem::NotXml:
    case RatesProblem::None:
        break;
    }
    return IDS_BAD_NOT_XML;
}

// A rate as it was written, with a decimal comma: "1,95583".
CString GermanDecimal(CString rate) {
    std::replace(rate.begin(), rate.end(), '.', ',');
    return rate;
}

// "CHF und ISK", or the one code.
CString CodesText(const std::vector<CString>& codes) {
    CString text;
    for (const CString& code : codes) {
        // Joined with " und " and no separator before the first code, so one code stands alone and
        // an empty list gives an empty text.
        text += (text.empty() ? "" : " und ") + code;
    }
    return text;
}

// A day, or for a month's averages its month: "27.11.2020", "November 2020".
CString PeriodText(const CCalendarDate& day, bool monthly) {
    return monthly ? day.GermanMonth() : day.German();
}

// The currency of the pair with a fixed rate to the euro, with its rate and
// the other's, as a line writes them.
struct FixedPart {
    CString code;
    CString rate; // units per euro, with a decimal comma
    CString euroDay;
    CString otherCode;
    CString otherRate;
};

// When both sides are fixed, the base is taken as the fixed part, because baseFixed is tested
// first.
std::optional<FixedPart> FixedPartOf(const RatesAnswer& answer) {
    if (!answer.baseFixed && !answer.valueFixed) {
        return std::nullopt;
    }
    const bool base = answer.baseFixed;
    FixedPart fixed;
    fixed.code = base ? answer.base : answer.value;
    fixed.rate = GermanDecimal(base ? answer.baseRate : answer.valueRate);
    fixed.euroDay = EuroDay(fixed.code)->German();
    fixed.otherCode = base ? answer.value : answer.base;
    fixed.otherRate = GermanDecimal(base ? answer.valueRate : answer.baseRate);
    return fixed;
}

// The names of the days and months, from the calendar.
struct CalendarNames {
    std::vector<CString> weekdays;      // "Montag,"
    std::vector<CString> abbreviations; // "Mo"
    std::vector<CString> months;        // "Januar"
};

const CalendarNames& Names() {
    // Built once, on the first call. Seven days are counted on by day number from the date the
    // code names monday, so the lists start with Monday. Each weekday name gets a trailing comma,
    // because it is matched against words as they stand in the text, such as "Sonntag,".
    static const CalendarNames names = [] {
        CalendarNames made;
        const CCalendarDate monday = *CCalendarDate::Of(2024, 1, 1);
        for (int day = 0; day < 7; ++day) {
            const CCalendarDate date = CCalendarDate::FromDayNumber(monday.DayNumber() + day);
            made.weekdays.push_back(CString(date.WeekdayName()) + ",");
            made.abbreviations.emplace_back(date.WeekdayAbbreviation());
        }
        for (int month = 1; month <= 12; ++month) {
            const CString name = CCalendarDate::Of(2024, month, 1)->GermanMonth();
            // The month name is cut before its first space, dropping the year; without a space,
            // find gives npos and the whole text is kept.
            made.months.push_back(name.substr(0, name.find(' ')));
        }
        return made;
    }();
    return names;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsCapital(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsLetter(char c) {
    // Any byte with its high bit set counts as a letter, so a code followed by a non-ASCII letter
    // is not taken as a code.
    return IsCapital(c) || (c >= 'a' && c <= 'z') || (static_cast<unsigned char>(c) & 0x80) != 0;
}

bool OneOf(std::string_view word, const std::vector<CString>& names) {
    return std::find(names.begin(), names.end(), word) != names.end();
}

// Whether the space between the two words must not break a line.
bool KeepsTogether(std::string_view left, std::string_view right) {
    // Opening brackets and quotation marks before the left word are skipped, so "(1" still counts
    // as ending in a digit.
    const std::size_t start = left.find_first_not_of("(\xE2\x80\x9E"); // "(", "„"
    left = start == std::string_view::npos ? std::string_view() : left.substr(start);
    // Three capitals count as a code only when the word ends there or a non-letter follows: "EUR"
    // and "EUR," qualify, "EURO" does not.
    const bool codeFollows = right.size() >= 3 && IsCapital(right[0]) && IsCapital(right[1]) &&
                             IsCapital(right[2]) && (right.size() == 3 || !IsLetter(right[3]));
    const bool digitFollows = !right.empty() && IsDigit(right[0]);
    const bool yearFollows =
        right.size() >= 4 && std::all_of(right.begin(), right.begin() + 4, IsDigit);
    // Three cases keep the space: a digit before a code ("1 EUR"), a weekday name or abbreviation
    // before a digit ("Fr 23.12.2016"), and a month name before four digits ("November 2020").
    return (!left.empty() && IsDigit(left.back()) && codeFollows) ||
           (digitFollows &&
            (OneOf(left, Names().abbreviations) || OneOf(left, Names().weekdays))) ||
           (yearFollows && OneOf(left, Names().months));
}

} // namespace

CString KeptTogether(std::string_view text) {
    CString kept;
    // Each kept space grows the text by one byte, since the no-break space is two bytes; the
    // reserve allows for a few of them.
    kept.reserve(text.size() + 16);
    std::size_t wordStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ' ') {
            kept += text[i];
            continue;
        }
        // The right word runs to the next space or to the end of the text. The left word runs from
        // the byte after the previous space, so two spaces in a row give an empty left word and
        // never keep together.
        const std::size_t next = std::min(text.find(' ', i + 1), text.size());
        const bool together =
            KeepsTogether(text.substr(wordStart, i - wordStart), text.substr(i + 1, next - i - 1));
        kept += together ? kNoBreakSpace : std::string_view(" ");
        wordStart = i + 1;
    }
    return kept;
}

CRatesSentences::CRatesSentences(std::chrono::milliseconds timeLimit) : m_timeLimit(timeLimit) {}

CRatesSentences::Labels CRatesSentences::LabelsOf(const RatesAnswer& answer,
                                                  const RatesStatus& status) const {
    Labels labels;
    // Without a rate, the rate, meaning and stand stay empty, and only hint and status are filled.
    if (answer.rate) {
        labels.rate = answer.rate->Text();
        labels.meaning = KeptTogether(Meaning(answer));
        labels.stand = KeptTogether(Stand(answer));
    }
    // While a rate is to be taken as soon as the answer arrives, that notice replaces every other
    // hint.
    labels.hint = KeptTogether(answer.takeWhenAnswered ? FormatText(IDS_RATES_TAKE_WHEN_LOADED)
                                                       : Hint(answer));
    labels.status = KeptTogether(Status(status));
    return labels;
}

CString CRatesSentences::Meaning(const RatesAnswer& answer) const {
    return FormatText(IDS_RATES_MEANING, {answer.value, answer.rate->Text(), answer.base});
}

// The line under a rate: the publication or month it is of.
CString CRatesSentences::Stand(const RatesAnswer& answer) const {
    // A fixed pair is dated by the day its fixed rate took effect, not by a publication.
    if (answer.fixedPair) {
        return FormatText(IDS_RATES_FIXED_STAND, {FixedPartOf(answer)->euroDay});
    }
    if (answer.monthly) {
        return FormatText(IDS_RATES_MONTH_STAND, {answer.day.GermanMonth()});
    }
    const CString published = CString(answer.day.WeekdayAbbreviation()) + " " + answer.day.German();
    // Only a day the user typed is named apart from the publication used. Its German form is cut
    // to six characters, "27.11." from "27.11.2020", leaving out the year.
    if (answer.typed && answer.asked != answer.day) {
        return FormatText(IDS_RATES_OTHER_DAY, {answer.asked.WeekdayName(),
                                                answer.asked.German().substr(0, 6), published});
    }
    return FormatText(IDS_RATES_STAND, {published});
}

CString CRatesSentences::CopyLine(const RatesAnswer& answer) const {
    const std::optional<FixedPart> fixed = FixedPartOf(answer);
    CString source;
    // A fixed pair names only its fixed rate. Any other rate names its day or month, and is
    // wrapped in the through-euro text when one side is fixed.
    if (answer.fixedPair) {
        source = FormatText(IDS_COPY_FIXED, {fixed->euroDay});
    } else {
        source = FormatText(answer.monthly ? IDS_COPY_MONTH : IDS_COPY_DAY,
                            {PeriodText(answer.day, answer.monthly)});
        if (fixed) {
            source = FormatText(IDS_COPY_THROUGH_EURO, {source, fixed->code, fixed->euroDay});
        }
    }
    return FormatText(IDS_COPY_LINE, {Meaning(answer), source});
}

// For a rate: the fixed rate that it is or goes through, and that it has
// few digits.
CString CRatesSentences::RateHint(const RatesAnswer& answer) const {
    CString hint;
    if (const std::optional<FixedPart> fixed = FixedPartOf(answer)) {
        hint =
            answer.fixedPair
                ? FormatText(IDS_RATES_FIXED, {fixed->rate, fixed->code, fixed->euroDay})
                : FormatText(answer.monthly ? IDS_RATES_THROUGH_EURO_MONTH : IDS_RATES_THROUGH_EURO,
                             {fixed->rate, fixed->code, fixed->euroDay, fixed->otherRate,
                              fixed->otherCode, PeriodText(answer.day, answer.monthly)});
    }
    // The few-digits notice follows the fixed-rate text after a space, or stands alone.
    if (answer.FewDigits()) {
        if (!hint.empty()) {
            hint += ' ';
        }
        hint += FormatText(IDS_RATES_FEW_DIGITS, {answer.value, answer.base});
    }
    return hint;
}

// What is said under the rate: why there is none, or RateHint.
CString CRatesSentences::Hint(const RatesAnswer& answer) const {
    const bool monthly = answer.monthly;
    const CString asked = PeriodText(answer.asked, monthly);
    switch (answer.problem) {
    case Problem::None:
        return RateHint(answer);
    case Problem::BothFixed:
        return FormatText(IDS_RATES_BOTH_FIXED, {answer.base, answer.value});
    // These problems have nothing to say under the rate; WhyNoRate then falls back on the status.
    case Problem::NothingToChoose:
    case Problem::Waiting:
    case Problem::BeforeTheRates:
        return {};
    case Problem::UnknownCurrency:
        // An empty unknown text means no currency was chosen, which asks for one instead of
        // quoting the typing.
        return answer.unknown.empty()
                   ? FormatText(IDS_RATES_CHOOSE_CURRENCY)
                   : FormatText(IDS_RATES_UNKNOWN_CURRENCY, {QuotedTyping(answer.unknown)});
    case Problem::DateForm:
        return FormatText(IDS_DATE_FORMAT);
    case Problem::NoSuchDay:
        return FormatText(IDS_DATE_NO_SUCH_DAY, {answer.dayText});
    case Problem::FutureDay:
        return FormatText(IDS_DATE_FUTURE, {answer.asked.German()});
    case Problem::BeforeFirstRates:
        return FormatText(IDS_DATE_BEFORE_FIRST, {answer.asked.German()});
    case Problem::MonthNotEnded:
        return FormatText(IDS_RATES_MONTH_NOT_ENDED, {answer.asked.GermanMonth()});
    case Problem::NoRatesInWindow:
        return FormatText(monthly ? IDS_SERIES_NONE_MONTHS : IDS_SERIES_NONE,
                          {CodesText(answer.series->Codes()),
                           PeriodText(answer.series->Start(), monthly), asked});
    case Problem::SeriesFailed:
        return FormatText(monthly ? IDS_SERIES_FAILED_MONTHS : IDS_SERIES_FAILED,
                          {asked, Failure(*answer.fault)});
    case Problem::CurrencyMissing:
        return FormatText(monthly ? IDS_RATES_MISSING_MONTH : IDS_RATES_MISSING,
                          {answer.missing, PeriodText(answer.day, monthly)});
    case Problem::CurrencyEnded:
        return FormatText(IDS_RATES_ENDED, {answer.missing, answer.day.German()});
    case Problem::TooLarge:
        return FormatText(IDS_RATES_TOO_LARGE);
    case Problem::RoundsToZero:
        return FormatText(IDS_RATES_ZERO, {answer.value, answer.base});
    }
    // Reached only for a problem value not listed.
    return {};
}

CString CRatesSentences::Failure(const FetchFault& fault) const {
    // Rounded up to whole seconds: a limit of 2500 ms is named as 3 seconds.
    const long long seconds = std::chrono::ceil<std::chrono::seconds>(m_timeLimit).count();
    switch (fault.kind) {
    case FetchFault::Kind::Address:
        return FormatText(IDS_FAIL_ADDRESS, {QuotedAddress(fault.address)});
    case FetchFault::Kind::NotFound:
        return FormatText(IDS_FAIL_NOT_FOUND, {QuotedAddress(fault.address)});
    case FetchFault::Kind::Download:
        // The first placeholder gets an empty text and the second the seconds.
        return FormatText(DownloadFailureMessage(fault.outcome), {{}, std::to_string(seconds)});
    case FetchFault::Kind::Redirect:
        return FormatText(IDS_FAIL_REDIRECT);
    case FetchFault::Kind::TooManyRedirects:
        return FormatText(IDS_FAIL_REDIRECTS);
    case FetchFault::Kind::Status:
        return FormatText(IDS_FAIL_STATUS, {std::to_string(fault.status)});
    case FetchFault::Kind::Content:
        return FormatText(ContentFailureMessage(fault.problem));
    }
    return {};
}

// Loading, or which file could not be had and why ("Tageskurse nicht
// geladen: ..."), and which rates are shown instead.
CString CRatesSentences::Status(const RatesStatus& status) const {
    CString failures;
    // Both files' faults are worded first, daily before history and joined by a space, because
    // several of the cases below include them.
    for (const auto& [file, fault] :
         {std::pair{IDS_FILE_DAILY, &status.daily}, std::pair{IDS_FILE_HISTORY, &status.history}}) {
        if (*fault) {
            if (!failures.empty()) {
                failures += ' ';
            }
            failures += FormatText(IDS_FILE_FAILED, {FindStringResource(file), Failure(**fault)});
        }
    }
    // Loading outranks every fault and every other state.
    if (status.loading) {
        return FormatText(IDS_RATES_LOADING);
    }
    // Without any rates, only the faults are reported, or nothing when there are none.
    if (!status.newest) {
        return failures.empty() ? CString() : FormatText(IDS_RATES_NONE, {failures});
    }
    if (status.offline) {
        return FormatText(IDS_RATES_OFFLINE, {status.newest->German()});
    }
    // When the daily file failed, its fault comes with the date of the cached rates shown instead.
    if (status.daily) {
        return FormatText(IDS_RATES_CACHED_AFTER, {failures, status.newest->German()});
    }
    if (!failures.empty()) {
        return failures; // the newest rates came; only the history did not
    }
    // Old rates are mentioned only when both files came without a fault.
    if (status.stale) {
        return FormatText(IDS_RATES_OLD, {status.newest->German()});
    }
    return {};
}

CString CRatesSentences::WhyNoRate(const RatesAnswer& answer, const RatesStatus& status) const {
    const CString hint = Hint(answer);
    // An empty hint hands over to the status, which may itself be empty.
    return hint.empty() ? Status(status) : hint;
}

CString CRatesSentences::ConfirmOld(const RatesAnswer& answer) const {
    return FormatText(IDS_CONFIRM_OLD, {answer.day.German(), answer.asked.German()});
}

CString CRatesSentences::ConfirmFewDigits(const RatesAnswer& answer) const {
    return FormatText(IDS_CONFIRM_FEW_DIGITS,
                      {answer.rate->Text(), answer.value, answer.base, answer.reversed->Text()});
}
