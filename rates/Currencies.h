#pragma once

#include "base/String.h"
#include "core/CalendarDate.h"

#include <optional>
#include <string_view>
#include <vector>

// The euro: every reference rate is against it, and it has none itself.
inline constexpr std::string_view kEuro = "EUR";

// What the program knows of a currency beyond its code. The reference rates
// decide which currencies there are today; this table names them, and it
// holds the currencies that the reference rates listed since 04.01.1999 and
// no longer list, and those that took the euro with a fixed rate.
struct CurrencyFacts {
    std::string_view code;       // ISO 4217, three capital letters
    std::string_view germanName; // UTF-8
    int minorUnits;              // decimal places of its amounts (ISO 4217)
    // A currency the reference rates no longer list: the last year they did;
    // 0 for one they list, or never listed.
    int lastYear = 0;
    // A currency that took the euro: on 1 January of this year, at this
    // rate (units per euro, as the Council fixed it); 0 and empty for
    // every other.
    int euroYear = 0;
    std::string_view fixedRate;
    // A currency that left the reference rates without taking the euro: the
    // day of its last publication ("2022-03-01"); empty for every other.
    std::string_view lastPublication;

    bool Former() const { return lastYear != 0 || euroYear != 0; }
};

// The facts of a code, or for an unknown one the code alone and 2 places.
CurrencyFacts FindCurrency(std::string_view code);

// "USD – US-Dollar", or the code alone when its name is unknown.
CString CurrencyLabel(std::string_view code);
// How a list shows the code: its label, and for a former currency the years
// it can be asked for: "HRK – Kroatische Kuna (bis 2022)", "DEM – Deutsche
// Mark (fest seit 1999)".
CString ListEntry(std::string_view code);

// Every former currency, by code.
std::vector<CString> FormerCodes();

// The day of the last publication of a currency that left the reference
// rates without taking the euro, or nothing.
std::optional<CCalendarDate> LastPublication(std::string_view code);

// The day a currency took the euro, or nothing.
std::optional<CCalendarDate> EuroDay(std::string_view code);
// The currency's fixed rate (units per euro) on a day from its euro day on,
// or nothing.
std::optional<std::string_view> FixedRate(std::string_view code, const CCalendarDate& day);

// Three capital letters A to Z, as ISO 4217 writes a code.
bool IsCurrencyCode(std::string_view text);
