#include "rates/Currencies.h"

#include <algorithm>
#include <iterator>

namespace {

// Sorted by code. Currencies the reference rates listed in recent decades.
constexpr CurrencyFacts kCurrencies[] = {
    {"AUD", "Australischer Dollar", 2},
    {"BGN", "Bulgarischer Lew", 2},
    {"BRL", "Brasilianischer Real", 2},
    {"CAD", "Kanadischer Dollar", 2},
    {"CHF", "Schweizer Franken", 2},
    {"CNY", "Chinesischer Renminbi Yuan", 2},
    {"CYP", "Zypern-Pfund", 2},
    {"CZK", "Tschechische Krone", 2},
    {"DKK", "Dänische Krone", 2},
    {"EEK", "Estnische Krone", 2},
    {"EUR", "Euro", 2},
    {"GBP", "Pfund Sterling", 2},
    {"HKD", "Hongkong-Dollar", 2},
    {"HRK", "Kroatische Kuna", 2},
    {"HUF", "Ungarischer Forint", 2},
    {"IDR", "Indonesische Rupiah", 2},
    {"ILS", "Israelischer Schekel", 2},
    {"INR", "Indische Rupie", 2},
    {"ISK", "Isländische Krone", 0},
    {"JPY", "Japanischer Yen", 0},
    {"KRW", "Südkoreanischer Won", 0},
    {"LTL", "Litauischer Litas", 2},
    {"LVL", "Lettischer Lats", 2},
    {"MTL", "Maltesische Lira", 2},
    {"MXN", "Mexikanischer Peso", 2},
    {"MYR", "Malaysischer Ringgit", 2},
    {"NOK", "Norwegische Krone", 2},
    {"NZD", "Neuseeland-Dollar", 2},
    {"PHP", "Philippinischer Peso", 2},
    {"PLN", "Polnischer Złoty", 2},
    {"RON", "Rumänischer Leu", 2},
    {"RUB", "Russischer Rubel", 2},
    {"SEK", "Schwedische Krone", 2},
    {"SGD", "Singapur-Dollar", 2},
    {"SIT", "Slowenischer Tolar", 2},
    {"SKK", "Slowakische Krone", 2},
    {"THB", "Thailändischer Baht", 2},
    {"TRY", "Türkische Lira", 2},
    {"USD", "US-Dollar", 2},
    {"ZAR", "Südafrikanischer Rand", 2},
};

static_assert(std::is_sorted(std::begin(kCurrencies), std::end(kCurrencies),
                             [](const CurrencyFacts& a, const CurrencyFacts& b) {
                                 return a.code < b.code;
                             }));

} // namespace

CurrencyFacts FindCurrency(std::string_view code) {
    const auto found = std::lower_bound(
        std::begin(kCurrencies), std::end(kCurrencies), code,
        [](const CurrencyFacts& facts, std::string_view key) { return facts.code < key; });
    if (found != std::end(kCurrencies) && found->code == code) {
        return *found;
    }
    return {code, {}, 2};
}

CString CurrencyLabel(std::string_view code) {
    const CurrencyFacts facts = FindCurrency(code);
    CString label(code);
    if (!facts.germanName.empty()) {
        label.append(" \xE2\x80\x93 "); // en dash
        label.append(facts.germanName);
    }
    return label;
}

bool IsCurrencyCode(std::string_view text) {
    return text.size() == 3 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}
