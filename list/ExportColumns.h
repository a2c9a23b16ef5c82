#pragma once

#include "base/String.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The columns that the user names by their header names; empty: found by
// the names below.
struct ColumnChoice {
    CString date;
    CString amount;
    CString currency;
};

// Which fields of an export's header line hold a transaction's day, amount
// and currency (indexes from 0).
struct ExportColumns {
    std::size_t date = 0;
    std::size_t amount = 0;
    std::optional<std::size_t> currency;
    bool dateInUtc = false; // the date column's note says UTC: "Created (UTC)"
    CString noteCurrency;   // the amount column's note names one: "Betrag (€)", "Amount (USD)"
};

// The names a header's columns are recognised by, each role's in the order
// in which they win: without regard to case and to a bracketed note.
inline constexpr std::string_view kDateNames[] = {
    "Buchungstag",  "Buchungsdatum",      "Buchung", "Datum",  "Valutadatum",
    "Wertstellung", "Wertstellungsdatum", "Date",    "Created"};
inline constexpr std::string_view kAmountNames[] = {"Betrag", "Brutto", "Umsatz", "Amount",
                                                    "Gross"};
inline constexpr std::string_view kCurrencyNames[] = {"W\xC3\xA4hrung", "Waehrung", "Currency",
                                                      "ISO-Code"};

// The columns of a line's field names (UTF-8, unquoted): the first name of
// each role's list that the line holds, or the column the user chose;
// nothing when the line names no date column and no amount column.
std::optional<ExportColumns> FindColumns(std::span<const CString> names,
                                         const ColumnChoice& chosen);
