/*
 * Holds a compile-time table of currency facts, sorted by code, and answers lookups against it by
 * binary search. Every public function goes through FindCurrency, so an unknown code gives a
 * nameless entry with 2 places instead of failing. Labels and list entries take their text from
 * the name and the years. The date helpers turn the table's years and ISO strings into
 * CCalendarDate values.
 */
#include "rates/Currencies.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

// A currency with neither an end nor a euro date: lastYear and euroYear stay 0, so Former() is
// false.
constexpr CurrencyFacts Listed(std::string_view code, std::string_view name, int minorUnits) {
    return {code, name, minorUnits, 0, 0, {}, {}};
}
// lastPublication: "JJJJ-MM-TT"; its year is the last one listed.
constexpr CurrencyFacts Left(std::string_view code, std::string_view name, int minorUnits,
                             std::string_view lastPublication) {
    int lastYear = 0;
    // The first four characters are read as digits without checking them, so lastPublication must
    // begin with a four-digit year: "2022-03-01" gives 2022.
    for (const char digit : lastPublication.substr(0, 4)) {
        lastYear = lastYear * 10 + (digit - '0');
    }
    return {code, name, minorUnits, lastYear, 0, {}, lastPublication};
}
// lastYear is 0 for the currencies that took the euro in 1999. The others carry the year before
// their euroYear, e.g. CYP with 2007 and 2008.
constexpr CurrencyFacts TookTheEuro(std::string_view code, std::string_view name, int minorUnits,
                                    int lastYear, int euroYear, std::string_view fixedRate) {
    return {code, name, minorUnits, lastYear, euroYear, fixedRate, {}};
}

// Sorted by code. Today's currencies of the reference rates, and the former
// ones: their last year in the reference rates, and for those that took the
// euro the year and their fixed rate (Council Regulations).
constexpr CurrencyFacts kCurrencies[] = {
    TookTheEuro("ATS", "Österreichischer Schilling", 2, 0, 1999, "13.7603"),
    Listed("AUD", "Australischer Dollar", 2),
    TookTheEuro("BEF", "Belgischer Franc", 0, 0, 1999, "40.3399"),
    TookTheEuro("BGN", "Bulgarischer Lew", 2, 2025, 2026, "1.95583"),
    Listed("BRL", "Brasilianischer Real", 2),
    Listed("CAD", "Kanadischer Dollar", 2),
    Listed("CHF", "Schweizer Franken", 2),
    Listed("CNY", "Chinesischer Renminbi Yuan", 2),
    TookTheEuro("CYP", "Zypern-Pfund", 2, 2007, 2008, "0.585274"),
    Listed("CZK", "Tschechische Krone", 2),
    TookTheEuro("DEM", "Deutsche Mark", 2, 0, 1999, "1.95583"),
    Listed("DKK", "Dänische Krone", 2),
    TookTheEuro("EEK", "Estnische Krone", 2, 2010, 2011, "15.6466"),
    TookTheEuro("ESP", "Spanische Peseta", 0, 0, 1999, "166.386"),
    Listed("EUR", "Euro", 2),
    TookTheEuro("FIM", "Finnische Mark", 2, 0, 1999, "5.94573"),
    TookTheEuro("FRF", "Französischer Franc", 2, 0, 1999, "6.55957"),
    Listed("GBP", "Pfund Sterling", 2),
    TookTheEuro("GRD", "Griechische Drachme", 0, 2000, 2001, "340.750"),
    Listed("HKD", "Hongkong-Dollar", 2),
    TookTheEuro("HRK", "Kroatische Kuna", 2, 2022, 2023, "7.53450"),
    Listed("HUF", "Ungarischer Forint", 2),
    Listed("IDR", "Indonesische Rupiah", 2),
    TookTheEuro("IEP", "Irisches Pfund", 2, 0, 1999, "0.787564"),
    Listed("ILS", "Israelischer Schekel", 2),
    Listed("INR", "Indische Rupie", 2),
    Listed("ISK", "Isländische Krone", 0),
    TookTheEuro("ITL", "Italienische Lira", 0, 0, 1999, "1936.27"),
    Listed("JPY", "Japanischer Yen", 0),
    Listed("KRW", "Südkoreanischer Won", 0),
    TookTheEuro("LTL", "Litauischer Litas", 2, 2014, 2015, "3.45280"),
    TookTheEuro("LUF", "Luxemburgischer Franc", 0, 0, 1999, "40.3399"),
    TookTheEuro("LVL", "Lettischer Lats", 2, 2013, 2014, "0.702804"),
    TookTheEuro("MTL", "Maltesische Lira", 2, 2007, 2008, "0.429300"),
    Listed("MXN", "Mexikanischer Peso", 2),
    Listed("MYR", "Malaysischer Ringgit", 2),
    TookTheEuro("NLG", "Niederländischer Gulden", 2, 0, 1999, "2.20371"),
    Listed("NOK", "Norwegische Krone", 2),
    Listed("NZD", "Neuseeland-Dollar", 2),
    Listed("PHP", "Philippinischer Peso", 2),
    Listed("PLN", "Polnischer Złoty", 2),
    TookTheEuro("PTE", "Portugiesischer Escudo", 0, 0, 1999, "200.482"),
    Left("ROL", "Alter Rumänischer Leu", 2, "2005-06-30"),
    Listed("RON", "Rumänischer Leu", 2),
    Left("RUB", "Russischer Rubel", 2, "2022-03-01"),
    Listed("SEK", "Schwedische Krone", 2),
    Listed("SGD", "Singapur-Dollar", 2),
    TookTheEuro("SIT", "Slowenischer Tolar", 2, 2006, 2007, "239.640"),
    TookTheEuro("SKK", "Slowakische Krone", 2, 2008, 2009, "30.1260"),
    Listed("THB", "Thailändischer Baht", 2),
    Left("TRL", "Alte Türkische Lira", 0, "2004-12-31"),
    Listed("TRY", "Türkische Lira", 2),
    Listed("USD", "US-Dollar", 2),
    Listed("ZAR", "Südafrikanischer Rand", 2),
};

// FindCurrency's lower_bound is only correct on a table sorted by code, so an entry added out of
// order stops the build.
static_assert(std::is_sorted(std::begin(kCurrencies), std::end(kCurrencies),
                             [](const CurrencyFacts& a, const CurrencyFacts& b) {
                                 return a.code < b.code;
                             }));

} // namespace

CurrencyFacts FindCurrency(std::string_view code) {
    // lower_bound lands on the first entry not less than the key. For an absent code it lands on a
    // neighbour ("AAA" lands on ATS), and the equality check rejects that neighbour.
    const auto found = std::lower_bound(
        std::begin(kCurrencies), std::end(kCurrencies), code,
        [](const CurrencyFacts& facts, std::string_view key) { return facts.code < key; });
    if (found != std::end(kCurrencies) && found->code == code) {
        return *found;
    }
    // The returned code views the caller's string, so the result must not outlive that text.
    return Listed(code, {}, 2);
}

CString CurrencyLabel(std::string_view code) {
    const CurrencyFacts facts = FindCurrency(code);
    CString label(code);
    // An unknown code gets no separator and no name: "XYZ" stays "XYZ".
    if (!facts.germanName.empty()) {
        label.append(" \xE2\x80\x93 "); // en dash
        label.append(facts.germanName);
    }
    return label;
}

CString ListEntry(std::string_view code) {
    const CurrencyFacts facts = FindCurrency(code);
    CString entry = CurrencyLabel(code);
    // lastYear is checked first, so BGN, which has both years, shows "(bis 2025)". DEM, with
    // lastYear 0, shows "(fest seit 1999)".
    if (facts.lastYear != 0) {
        entry += " (bis " + std::to_string(facts.lastYear) + ")";
    } else if (facts.euroYear != 0) {
        entry += " (fest seit " + std::to_string(facts.euroYear) + ")";
    }
    return entry;
}

// Walks the table in order, so the codes come out sorted; either a last year or a euro year makes
// a currency former.
std::vector<CString> FormerCodes() {
    std::vector<CString> codes;
    for (const CurrencyFacts& facts : kCurrencies) {
        if (facts.Former()) {
            codes.emplace_back(facts.code);
        }
    }
    return codes;
}

std::optional<CCalendarDate> LastPublication(std::string_view code) {
    const CurrencyFacts facts = FindCurrency(code);
    // Only entries built by Left carry a lastPublication, so a currency that took the euro gives
    // nothing here, though it is former.
    return facts.lastPublication.empty() ? std::nullopt
                                         : CCalendarDate::FromIso(facts.lastPublication);
}

std::optional<CCalendarDate> EuroDay(std::string_view code) {
    const CurrencyFacts facts = FindCurrency(code);
    // The euro day is always 1 January of euroYear; an entry with euroYear 0 gives nothing.
    return facts.euroYear != 0 ? CCalendarDate::Of(facts.euroYear, 1, 1) : std::nullopt;
}

std::optional<std::string_view> FixedRate(std::string_view code, const CCalendarDate& day) {
    const CurrencyFacts facts = FindCurrency(code);
    // Only the day's year is compared, which matches a 1 January euro day. For HRK (euroYear
    // 2023), any day of 2023 or later gives "7.53450" and any day of 2022 gives nothing; an
    // unknown code always gives nothing.
    if (facts.euroYear == 0 || day.Year() < facts.euroYear) {
        return std::nullopt;
    }
    return facts.fixedRate;
}

bool IsCurrencyCode(std::string_view text) {
    // Checks the form only, not the table: "XYZ" passes, while "usd" and "EURO" do not.
    return text.size() == 3 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}
