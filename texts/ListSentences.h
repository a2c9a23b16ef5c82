#pragma once

#include "base/String.h"
#include "rates/CurrencyRates.h"
#include "rates/RatesFetch.h"

#include <chrono>
#include <span>
#include <string_view>

// A list's conversion in German from the program's string table: each
// line's source (the column "Quelle": where its rate comes from, or why it
// has none) and the lines about the whole run, for the command line and the
// dialog alike. Texts quoted from the file are cut to a readable length.
class CListSentences {
public:
    // The time limit of a fetch, as a timed-out fetch's fault names it.
    explicit CListSentences(std::chrono::milliseconds timeLimit);

    CString Source(const CurrencyRate& rate) const;
    CString NotAnAmount(std::string_view text) const;
    CString NotADay(std::string_view text) const;
    CString FewerFields(std::size_t fields, std::size_t headerFields) const;
    CString NoCurrency() const;

    // "412 Zeilen umgerechnet, 3 ohne Kurs (Zeilen 17, 204, 388), 1 Anfrage,
    // Ausgabe: umsaetze-EUR.csv"; the first line numbers of those without a
    // rate, their count, the requests of the data service.
    CString Summary(std::size_t converted, std::span<const int> withoutRate,
                    std::size_t withoutCount, int requests, std::string_view output) const;

    CString Unreadable(std::string_view path) const;
    CString Empty(std::string_view path) const;
    CString Binary(std::string_view path) const;
    CString TooLong(std::string_view path) const;
    // The names looked for as the header's date and amount columns.
    CString NoHeader(std::string_view path, std::span<const std::string_view> dateNames,
                     std::span<const std::string_view> amountNames) const;
    CString NotWritable(std::string_view path) const;
    CString InputAsOutput(std::string_view path) const;
    CString FetchFailed(const FetchFault& fault) const;
    CString Cancelled() const;

private:
    std::chrono::milliseconds m_timeLimit;
};
