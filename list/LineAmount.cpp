/*
 * Reads an amount field from an export as a sign and a plain decimal magnitude, and guesses which
 * decimal mark a field shows. Unsigned strips the blanks and the sign for both ReadLineAmount and
 * DecimalMarkShown. HoldsAmount tries ReadLineAmount with both marks, so DecimalMarkShown names a
 * mark only for text that parses as an amount one way or the other.
 */
#include "list/LineAmount.h"

#include <algorithm>

namespace {

// A published rate or an amount the conversion takes has no more digits.
constexpr std::size_t kMaxDigits = 18;

char MarkChar(DecimalMark mark) {
    return mark == DecimalMark::Comma ? ',' : '.';
}

// The text without its blanks around and its sign.
std::string_view Unsigned(std::string_view field, bool& negative) {
    field = TrimmedBlanks(field);
    negative = false;
    if (!field.empty() && (field.front() == '-' || field.front() == '+')) {
        negative = field.front() == '-';
        field.remove_prefix(1);
    } else if (!field.empty() && field.back() == '-') {
        negative = true;
        field.remove_suffix(1);
    }
    return field;
}

} // namespace

std::optional<LineAmount> ReadLineAmount(std::string_view field, DecimalMark mark) {
    LineAmount amount;
    const std::string_view text = Unsigned(field, amount.negative);
    const char decimal = MarkChar(mark);
    // The grouping mark is always the other one, so "1.234,56" with Comma groups by points.
    const char group = mark == DecimalMark::Comma ? '.' : ',';
    const std::size_t point = text.find(decimal);
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // Rejects "" and ",50" (no whole part) and "12," (mark with nothing after it); a second
    // decimal mark fails the digit check, as in "1,2,3" with Comma, whose fraction is "2,3".
    if (whole.empty() || (point != std::string_view::npos && fraction.empty()) ||
        !std::all_of(fraction.begin(), fraction.end(), IsDecimalDigit)) {
        return std::nullopt;
    }
    // Groups of three after the first of one to three digits.
    CString digits;
    std::size_t groupLength = 0;
    bool grouped = false;
    for (const char c : whole) {
        if (c == group) {
            // With Comma, "1.234.567" passes: 1 digit before the first point, then 3 and 3.
            // "12.34" fails at the end check, and "1234.567" fails here, four digits before the
            // first group.
            if (digits.empty() || (grouped && groupLength != 3) || (!grouped && groupLength > 3)) {
                return std::nullopt;
            }
            grouped = true;
            groupLength = 0;
        } else if (IsDecimalDigit(c)) {
            digits += c;
            ++groupLength;
        } else {
            return std::nullopt;
        }
    }
    if (grouped && groupLength != 3) {
        return std::nullopt;
    }
    // Keeps at least one digit: "007" gives "7", "000" gives "0"; digits is never empty here,
    // since a group mark before any digit was rejected.
    const std::size_t leading = std::min(digits.find_first_not_of('0'), digits.size() - 1);
    digits.erase(0, leading);
    if (digits.size() + fraction.size() > kMaxDigits) {
        return std::nullopt;
    }
    amount.magnitude = fraction.empty() ? digits : digits + "." + CString(fraction);
    return amount;
}

std::optional<DecimalMark> DecimalMarkShown(std::string_view field) {
    bool negative = false;
    const std::string_view text = Unsigned(field, negative);
    const std::size_t commas = std::count(text.begin(), text.end(), ',');
    const std::size_t points = std::count(text.begin(), text.end(), '.');
    if (!HoldsAmount(field) || commas + points == 0) {
        return std::nullopt;
    }
    if (commas > 0 && points > 0) {
        // Both kinds: the later one is decimal, so "1.234,56" gives Comma.
        return text.find_last_of(",.") == text.rfind(',') ? DecimalMark::Comma : DecimalMark::Point;
    }
    const DecimalMark seen = commas > 0 ? DecimalMark::Comma : DecimalMark::Point;
    // One kind more than once can only group: "1,234,567" gives Point.
    if (commas + points > 1) {
        return seen == DecimalMark::Comma ? DecimalMark::Point : DecimalMark::Comma; // it groups
    }
    // A single mark followed by three digits could be either: "1.234" gives nothing, "12,5" gives
    // Comma.
    const std::size_t after = text.size() - text.find_first_of(",.") - 1;
    return after == 3 ? std::nullopt : std::optional(seen);
}

bool HoldsAmount(std::string_view field) {
    return ReadLineAmount(field, DecimalMark::Comma) || ReadLineAmount(field, DecimalMark::Point);
}
