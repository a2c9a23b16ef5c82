#pragma once

#include "base/String.h"

#include <string_view>

// What the program knows of a currency beyond its code. The reference rates
// decide which currencies there are; this table only names them.
struct CurrencyFacts {
    std::string_view code;       // ISO 4217, three capital letters
    std::string_view germanName; // UTF-8
    int minorUnits;              // decimal places of its amounts (ISO 4217)
};

// The euro: every reference rate is against it, and it has none itself.
inline constexpr std::string_view kEuro = "EUR";

// The facts of a code, or for an unknown one the code alone and 2 places.
CurrencyFacts FindCurrency(std::string_view code);

// "USD – US-Dollar", or the code alone when its name is unknown.
CString CurrencyLabel(std::string_view code);

// Three capital letters A to Z, as ISO 4217 writes a code.
bool IsCurrencyCode(std::string_view text);
