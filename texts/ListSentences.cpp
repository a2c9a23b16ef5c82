/*
 * Builds the German sentences of a list's conversion from string resources, filling each
 * resource's placeholders through FormatString. Source picks the text for one line's rate from its
 * problem and flags. The path-taking methods report a file that cannot be used, and Summary nests
 * smaller resource texts into the closing line. Texts quoted from the file pass through
 * QuotedText, and fetch failures are worded by CRatesSentences with this object's time limit.
 */
#include "texts/ListSentences.h"

#include "framework/FormatString.h"
#include "framework/Resources.h"
#include "res/resource.h"
#include "texts/RatesSentences.h"

#include <initializer_list>

namespace {

using LineProblem = CurrencyRate::Problem;

// A text of the file is quoted with this many characters at most.
constexpr std::size_t kQuotedLength = 30;

// The resource is looked up anew on every call; the arguments fill its placeholders in the order
// given.
CString ListText(unsigned id, std::initializer_list<CString> arguments = {}) {
    return FormatString(FindStringResource(id), arguments);
}

// The first characters of a text of the file (UTF-8), "…" for the rest.
CString QuotedText(std::string_view text) {
    // Counts characters, not bytes: a byte whose top two bits are 10 continues a UTF-8 character,
    // so it is not counted and no character is cut in half. A 35-character text is cut where its
    // 31st character starts, giving 30 characters and "…". A text of exactly 30 characters comes
    // back whole.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (startsCharacter && ++characters > kQuotedLength) {
            return CString(text.substr(0, i)) + "\xE2\x80\xA6";
        }
    }
    return CString(text);
}

// "Buchungstag, Buchungsdatum, …": the names looked for.
CString JoinedNames(std::span<const std::string_view> names) {
    // An empty span gives an empty text, and no separator goes before the first name.
    CString joined;
    for (const std::string_view name : names) {
        joined += (joined.empty() ? "" : ", ") + CString(name);
    }
    return joined;
}

} // namespace

CListSentences::CListSentences(std::chrono::milliseconds timeLimit) : m_timeLimit(timeLimit) {}

// For a line with a rate the flags are tested in this order, so a euro line wins over a fixed or
// monthly one, and a fixed rate wins over a month's average.
CString CListSentences::Source(const CurrencyRate& rate) const {
    switch (rate.problem) {
    case LineProblem::None:
        if (rate.euro) {
            return ListText(IDS_LIST_EURO);
        }
        if (rate.fixed) {
            return ListText(IDS_COPY_FIXED, {rate.day.German()});
        }
        if (rate.monthly) {
            return ListText(IDS_COPY_MONTH, {rate.day.GermanMonth()});
        }
        // The asked day is named as well only when the publication used is not of that day.
        return rate.day == rate.asked
                   ? ListText(IDS_COPY_DAY, {rate.day.German()})
                   : ListText(IDS_LIST_DAY_BEFORE, {rate.day.German(), rate.asked.German()});
    // A line still waiting for rates has no source: it leaves the switch and gets the empty text,
    // as does any value not listed.
    case LineProblem::NeedsRates:
        break;
    case LineProblem::UnknownCurrency:
        // The code comes from the file, so it is cut like any other quoted text of it.
        return ListText(IDS_LIST_UNKNOWN, {QuotedText(rate.code)});
    case LineProblem::FutureDay:
        return ListText(IDS_LIST_FUTURE, {rate.asked.German()});
    case LineProblem::BeforeFirstRates:
        return ListText(IDS_LIST_BEFORE_FIRST);
    case LineProblem::Ended:
        return ListText(IDS_LIST_ENDED, {rate.code, rate.day.German()});
    case LineProblem::NotYetPublished:
        return ListText(IDS_LIST_NOT_YET, {rate.asked.German()});
    case LineProblem::NoneInTheWeek:
        // The week searched runs from seven days before the asked day to the asked day, counted in
        // day numbers, so its start may fall in an earlier month or year.
        return ListText(IDS_LIST_NONE_IN_WEEK,
                        {rate.code,
                         CCalendarDate::FromDayNumber(rate.asked.DayNumber() - 7).German(),
                         rate.asked.German()});
    case LineProblem::MonthNotEnded:
        return ListText(IDS_LIST_MONTH_NOT_ENDED, {rate.asked.GermanMonth()});
    case LineProblem::NoMonthAverage:
        return ListText(IDS_LIST_NO_MONTH, {rate.code, rate.asked.GermanMonth()});
    }
    return {};
}

CString CListSentences::NotAnAmount(std::string_view text) const {
    return ListText(IDS_LIST_NOT_AMOUNT, {QuotedText(text)});
}

CString CListSentences::NotADay(std::string_view text) const {
    return ListText(IDS_LIST_NOT_DATE, {QuotedText(text)});
}

CString CListSentences::FewerFields(std::size_t fields, std::size_t headerFields) const {
    return ListText(IDS_LIST_FEWER_FIELDS, {std::to_string(fields), std::to_string(headerFields)});
}

CString CListSentences::NoCurrency() const {
    return ListText(IDS_LIST_NO_CURRENCY);
}

CString CListSentences::Summary(std::size_t converted, std::span<const int> withoutRate,
                                std::size_t withoutCount, int requests,
                                std::string_view output) const {
    // Only a count of exactly one takes the singular text; zero uses the plural with its number.
    const CString lines = converted == 1 ? ListText(IDS_LIST_LINE)
                                         : ListText(IDS_LIST_LINES, {std::to_string(converted)});
    CString without;
    if (withoutCount > 0) {
        CString numbers;
        for (const int number : withoutRate) {
            numbers += (numbers.empty() ? "" : ", ") + std::to_string(number);
        }
        numbers = ListText(withoutCount == 1 ? IDS_LIST_AT_LINE : IDS_LIST_AT_LINES, {numbers});
        // withoutRate holds only the first line numbers. With 5 lines without a rate and 3 listed,
        // the listed text is wrapped with "2" more.
        if (withoutCount > withoutRate.size()) {
            numbers = ListText(IDS_LIST_MORE,
                               {numbers, std::to_string(withoutCount - withoutRate.size())});
        }
        without = ListText(IDS_LIST_WITHOUT, {std::to_string(withoutCount), numbers});
    }
    const CString asked = requests == 0   ? ListText(IDS_LIST_NO_REQUEST)
                          : requests == 1 ? ListText(IDS_LIST_REQUEST)
                                          : ListText(IDS_LIST_REQUESTS, {std::to_string(requests)});
    return ListText(IDS_LIST_SUMMARY, {lines, without, asked, CString(output)});
}

CString CListSentences::Unreadable(std::string_view path) const {
    return ListText(IDS_LIST_UNREADABLE, {CString(path)});
}

CString CListSentences::Empty(std::string_view path) const {
    return ListText(IDS_LIST_EMPTY, {CString(path)});
}

CString CListSentences::Binary(std::string_view path) const {
    return ListText(IDS_LIST_BINARY, {CString(path)});
}

CString CListSentences::TooLong(std::string_view path) const {
    return ListText(IDS_LIST_TOO_LONG, {CString(path)});
}

CString CListSentences::NoHeader(std::string_view path, std::span<const std::string_view> dateNames,
                                 std::span<const std::string_view> amountNames) const {
    return ListText(IDS_LIST_NO_HEADER,
                    {CString(path), JoinedNames(dateNames), JoinedNames(amountNames)});
}

CString CListSentences::NotWritable(std::string_view path) const {
    return ListText(IDS_LIST_NOT_WRITABLE, {CString(path)});
}

CString CListSentences::InputAsOutput(std::string_view path) const {
    return ListText(IDS_LIST_INPUT_AS_OUTPUT, {CString(path)});
}

CString CListSentences::FetchFailed(const FetchFault& fault) const {
    // Worded as the rates dialog words it, with the same time limit, so a timeout names the same
    // seconds.
    return ListText(IDS_LIST_FETCH_FAILED, {CRatesSentences(m_timeLimit).Failure(fault)});
}

CString CListSentences::Cancelled() const {
    return ListText(IDS_LIST_CANCELLED);
}
