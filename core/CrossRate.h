#pragma once

#include "base/String.h"

#include <optional>
#include <string_view>

// The rate between two currencies from their reference rates (units of each
// per one unit of a third currency), as the conversion group reads a rate:
// units of the base currency per one unit of the value currency. It is the
// exact decimal quotient of the two published texts, rounded half up to
// kPlaces decimals; no binary floating point takes part, so every system
// shows the same digits.
class CCrossRate {
public:
    static constexpr int kPlaces = 7;
    // The most digits a published rate may have: with them the long division
    // below stays within 64 bits (remainder * 10 + 9 < 10^19 < 2^64).
    static constexpr std::size_t kMaxDigits = 18;

    // A rate as the files publish it: digits, at most one decimal point with
    // digits on both sides, at most kMaxDigits digits, and not zero. No sign,
    // no exponent, no spaces.
    static bool IsPlainPositiveDecimal(std::string_view text);

    // baseRate / valueRate; nothing when either is not a plain positive decimal.
    static std::optional<CCrossRate> Of(std::string_view baseRate, std::string_view valueRate);
    // The same quotient rounded half up to `places` decimals (0 or more),
    // with a decimal comma: Rounded("1", "1.0432", 4) is "0,9586". For texts
    // that show a rate shorter than the rate itself.
    static std::optional<CString> Rounded(std::string_view baseRate, std::string_view valueRate,
                                          int places);

    // With kPlaces decimals and a decimal comma: "1,0432000".
    const CString& Text() const { return m_strText; }
    // Digits from the first that is not zero to the last place; 0 when the
    // rate rounds to zero.
    int SignificantDigits() const { return m_nSignificant; }

private:
    explicit CCrossRate(CString digits); // the rate times 10^kPlaces, as decimal digits

    CString m_strText;
    int m_nSignificant = 0;
};
