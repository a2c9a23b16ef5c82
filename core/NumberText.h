#pragma once

#include "base/String.h"

#include <cstdint>

// One number and its text as the user interface shows it: a decimal comma,
// no thousands separators. Parse and Format are independent of the process
// locale; the toolkit may switch it to a German one at any time.
class CNumberText {
public:
    // The cap is the most decimal places Format ever shows; it is clamped to 0..10.
    explicit CNumberText(std::int32_t nMaxNk);

    // Sets the value from the leading number of a text; a text without one gives 0.
    void Parse(const CString& text);
    void SetValue(double dValue) { m_dValue = dValue; }
    double GetValue() const { return m_dValue; }

    // Writes the value with nNk decimal places (capped; a negative count means
    // the cap) into the object's own buffer, rounded half up once at those
    // places (after a first rounding at the cap that takes the binary noise
    // of a double away). The text stays valid until the next Format.
    //
    // A value that is infinite or not a number, or whose text would be longer
    // than kMaxTextLength characters, shows kOverflowText instead: every text
    // Format writes fits the dialog's fields, which take 24 characters. With 7
    // places the largest value shown is thus below 10^16 (16 integer digits,
    // the comma, 7 decimals), with 0 places below 10^24; a minus sign takes
    // one integer digit's room.
    const char* Format(std::int32_t nNk);

    static constexpr std::int32_t kCapLimit = 10;
    static constexpr int kMaxTextLength = 24;
    // Parse reads it as 0.
    static constexpr char kOverflowText[] = "\xC3\x9C"
                                            "berlauf";

private:
    const char* WriteOverflow();

    // Longest text of a finite double before its length is checked: a sign,
    // 309 integer digits (DBL_MAX), the comma, the decimals and the terminator.
    static constexpr int kTextCapacity = 1 + 309 + 1 + kCapLimit + 1;

    std::int32_t m_nMaxNk;
    double m_dValue = 0.0;
    char m_szText[kTextCapacity] = {};
};
