#include "list/ExportColumns.h"

#include "rates/Currencies.h"

#include <algorithm>

namespace {

// A header's name and its bracketed note: "Created (UTC)" is "Created"
// with the note "UTC".
struct HeaderName {
    CString name;
    CString note;
};

// ASCII letters and the German umlauts in small letters: names match
// without regard to case.
CString Folded(std::string_view text) {
    CString folded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            folded += static_cast<char>(c - 'A' + 'a');
        } else if (c == '\xC3' && i + 1 < text.size() &&
                   (text[i + 1] == '\x84' || text[i + 1] == '\x96' || text[i + 1] == '\x9C')) {
            folded += c;
            folded += static_cast<char>(text[++i] + 0x20); // Ä Ö Ü to ä ö ü
        } else {
            folded += c;
        }
    }
    return folded;
}

HeaderName Split(std::string_view field) {
    field = TrimmedBlanks(field);
    HeaderName split;
    const std::size_t open = field.rfind('(');
    if (field.ends_with(')') && open != std::string_view::npos) {
        split.note = CString(TrimmedBlanks(field.substr(open + 1, field.size() - open - 2)));
        field = TrimmedBlanks(field.substr(0, open));
    }
    split.name = Folded(field);
    return split;
}

// The column named by the first name of the list the line holds, or the
// one the user chose.
std::optional<std::size_t> ColumnOf(const std::vector<HeaderName>& line,
                                    std::span<const std::string_view> names,
                                    const CString& chosen) {
    const auto named = [&line](std::string_view name) -> std::optional<std::size_t> {
        const CString wanted = Split(name).name;
        const auto found = std::find_if(line.begin(), line.end(), [&](const HeaderName& header) {
            return header.name == wanted;
        });
        return found != line.end() ? std::optional(std::size_t(found - line.begin()))
                                   : std::nullopt;
    };
    if (!chosen.empty()) {
        return named(chosen);
    }
    for (const std::string_view name : names) {
        if (const std::optional<std::size_t> column = named(name)) {
            return column;
        }
    }
    return std::nullopt;
}

// "€" or a code in any case, as the amount's note names the currency.
CString CurrencyOfNote(std::string_view note) {
    if (note == "\xE2\x82\xAC") {
        return CString(kEuro);
    }
    CString code(note);
    std::transform(code.begin(), code.end(), code.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return IsCurrencyCode(code) ? code : CString();
}

} // namespace

std::optional<ExportColumns> FindColumns(std::span<const CString> names,
                                         const ColumnChoice& chosen) {
    std::vector<HeaderName> line;
    for (const CString& name : names) {
        line.push_back(Split(name));
    }
    const std::optional<std::size_t> date = ColumnOf(line, kDateNames, chosen.date);
    const std::optional<std::size_t> amount = ColumnOf(line, kAmountNames, chosen.amount);
    if (!date || !amount || *date == *amount) {
        return std::nullopt;
    }
    ExportColumns columns;
    columns.date = *date;
    columns.amount = *amount;
    columns.currency = ColumnOf(line, kCurrencyNames, chosen.currency);
    if (!chosen.currency.empty() && !columns.currency) {
        return std::nullopt; // the column the user named is not on the line
    }
    columns.dateInUtc = Folded(line[*date].note) == "utc";
    columns.noteCurrency = CurrencyOfNote(line[*amount].note);
    return columns;
}
