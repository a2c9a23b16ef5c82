// Which columns of a header hold the day, the amount and the currency.
#include "list/ExportColumns.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Lets each case list its header inline as literals.
std::vector<CString> Names(std::initializer_list<const char*> names) {
    return {names.begin(), names.end()};
}

TEST(ExportColumns, TheFirstNameOfEachListWins) {
    // A case with date -1 expects FindColumns to find no header, and then the other fields go
    // unchecked. The cases show that names match ignoring case and surrounding spaces. Among date
    // names, "Buchungstag" beats "Valutadatum" wherever it stands, and "Brutto" beats "Netto". A
    // note in parentheses gives "UTC" or a currency. A column the user chose, like "Wertstellung",
    // overrides the lists.
    const struct {
        std::vector<CString> header;
        ColumnChoice chosen;
        int date; // -1: no header
        int amount;
        int currency; // -1: none
        bool utc;
        const char* noteCurrency;
    } cases[] = {
        {Names({"Valutadatum", "Buchungstag", "Betrag", "W\xC3\xA4hrung"}), {}, 1, 2, 3, false, ""},
        {Names({"Datum", "Netto", "Geb\xC3\xBChr", "Brutto", "W\xC3\xA4hrung"}),
         {},
         0,
         3,
         4,
         false,
         ""},
        {Names({"id", "Created (UTC)", "Amount", "Currency"}), {}, 1, 2, 3, true, ""},
        {Names({" BUCHUNGSTAG ", "betrag (\xE2\x82\xAC)"}), {}, 0, 1, -1, false, "EUR"},
        {Names({"Date", "Amount (usd)"}), {}, 0, 1, -1, false, "USD"},
        {Names({"W\xC3\x84HRUNG", "DATUM", "UMSATZ"}), {}, 1, 2, 0, false, ""},
        {Names({"Wertstellung", "Buchungstag", "Betrag"}),
         {"Wertstellung", "", ""},
         0,
         2,
         -1,
         false,
         ""},
        {Names({"Tag", "Summe", "Code"}), {"Tag", "Summe", "code"}, 0, 1, 2, false, ""},
        // Not a header: a name with more than a note, a missing role, the
        // user's column missing, one column in two roles.
        {Names({"Buchungstag", "Betrag in EUR"}), {}, -1, -1, -1, false, ""},
        {Names({"Kontoinhaber:", "Erika Mustermann"}), {}, -1, -1, -1, false, ""},
        {Names({"Buchungstag", "Betrag"}), {"", "", "Waehrung"}, -1, -1, -1, false, ""},
        {Names({"Datum"}), {"", "Datum", ""}, -1, -1, -1, false, ""},
    };
    for (const auto& c : cases) {
        // The first and last header names are enough to tell the cases apart.
        SCOPED_TRACE(testing::Message() << c.header.front() << ", " << c.header.back());
        const std::optional<ExportColumns> columns = FindColumns(c.header, c.chosen);
        // ASSERT ends the test on a mismatch, so an empty result is never dereferenced below.
        ASSERT_EQ(columns.has_value(), c.date >= 0);
        if (!columns) {
            continue;
        }
        EXPECT_EQ(columns->date, static_cast<std::size_t>(c.date));
        EXPECT_EQ(columns->amount, static_cast<std::size_t>(c.amount));
        // An absent currency column is compared as -1.
        EXPECT_EQ(columns->currency ? static_cast<int>(*columns->currency) : -1, c.currency);
        EXPECT_EQ(columns->dateInUtc, c.utc);
        EXPECT_EQ(columns->noteCurrency, c.noteCurrency);
    }
}

} // namespace
