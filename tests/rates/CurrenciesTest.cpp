#include "rates/Currencies.h"

#include <gtest/gtest.h>

namespace {

TEST(Currencies, NameCodesAndTheirDecimalPlaces) {
    const struct {
        const char* code;
        const char* label;
        int minorUnits;
    } cases[] = {
        {"USD", "USD \xE2\x80\x93 US-Dollar", 2},
        {"JPY", "JPY \xE2\x80\x93 Japanischer Yen", 0},
        {"ISK", "ISK \xE2\x80\x93 Isl\xC3\xA4ndische Krone", 0},
        {"KRW",
         "KRW \xE2\x80\x93 S\xC3\xBC"
         "dkoreanischer Won",
         0},
        {"EUR", "EUR \xE2\x80\x93 Euro", 2},
        {"XAU", "XAU", 2}, // unknown: the code alone and 2 places
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(CurrencyLabel(c.code), c.label);
        EXPECT_EQ(FindCurrency(c.code).minorUnits, c.minorUnits);
    }
}

} // namespace
