#include "core/NumberText.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

// The rounding must give the same bits on every target: each
// intermediate result a double, no x87 extended precision, no fused
// multiply-add (the build passes -ffp-contract=off for this library).
#if FLT_EVAL_METHOD != 0
#error "core needs double evaluation of double arithmetic (SSE2 on i686: -msse2 -mfpmath=sse)"
#endif

namespace {

// A number found at the start of a text, as spans of the original characters.
struct NumberSyntax {
    bool negative = false;
    std::string_view mantissa; // digits with at most one separator ("," or ".")
    std::string_view exponent; // digits with an optional sign, without the letter
    std::size_t digitCount = 0;
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSeparator(char c) {
    return c == ',' || c == '.';
}

bool IsExponentLetter(char c) {
    return c == 'e' || c == 'E' || c == 'd' || c == 'D';
}

std::size_t SkipDigits(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsDigit(text[pos])) {
        ++pos;
    }
    return pos;
}

// Finds the longest leading number: blanks, a sign, a mantissa with a comma or
// point, and an exponent led by e, E, d or D. Returns false when there is none.
bool ScanNumber(std::string_view text, NumberSyntax& out) {
    std::size_t pos = 0;
    while (pos < text.size() && IsSpace(text[pos])) {
        ++pos;
    }
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        out.negative = text[pos] == '-';
        ++pos;
    }
    const std::size_t mantissaBegin = pos;
    pos = SkipDigits(text, pos);
    out.digitCount = pos - mantissaBegin;
    if (pos < text.size() && IsSeparator(text[pos])) {
        const std::size_t fractionBegin = pos + 1;
        const std::size_t fractionEnd = SkipDigits(text, fractionBegin);
        if (out.digitCount > 0 || fractionEnd > fractionBegin) {
            out.digitCount += fractionEnd - fractionBegin;
            pos = fractionEnd;
        }
    }
    if (out.digitCount == 0) {
        return false;
    }
    out.mantissa = text.substr(mantissaBegin, pos - mantissaBegin);
    if (pos < text.size() && IsExponentLetter(text[pos])) {
        std::size_t exponentBegin = pos + 1;
        std::size_t digitsBegin = exponentBegin;
        if (digitsBegin < text.size() && (text[digitsBegin] == '+' || text[digitsBegin] == '-')) {
            ++digitsBegin;
        }
        const std::size_t digitsEnd = SkipDigits(text, digitsBegin);
        if (digitsEnd > digitsBegin) {
            out.exponent = text.substr(exponentBegin, digitsEnd - exponentBegin);
        }
    }
    return true;
}

// The power of ten p with value = 0.d... x 10^p, d the first non-zero digit
// (2 for "12", -1 for "0,05"), saturated far outside the range of a double.
// Used only to tell overflow from underflow, so the mantissa is not all zeros.
long LeadingDecimalExponent(const NumberSyntax& number) {
    long position = 0;
    bool seenSeparator = false;
    bool seenNonZero = false;
    for (char c : number.mantissa) {
        if (IsSeparator(c)) {
            seenSeparator = true;
        } else if (c != '0' || seenNonZero) {
            seenNonZero = true;
            if (!seenSeparator) {
                ++position;
            } else {
                break;
            }
        } else if (seenSeparator) {
            --position;
        }
    }
    constexpr long kSaturation = 100000;
    long exponent = 0;
    std::string_view digits = number.exponent;
    const bool exponentNegative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        digits.remove_prefix(1);
    }
    for (char c : digits) {
        exponent = exponent < kSaturation ? exponent * 10 + (c - '0') : kSaturation;
    }
    return position + (exponentNegative ? -exponent : exponent);
}

// Writes the number in the form std::from_chars reads ("123.45e-6") and
// converts it, correctly rounded. Returns the magnitude.
double ConvertMagnitude(const NumberSyntax& number) {
    constexpr std::size_t kStackLength = 64;
    const std::size_t length = number.mantissa.size() + 1 + number.exponent.size();
    char stackBuffer[kStackLength];
    std::string heapBuffer; // only for numbers of more than 60-odd characters
    char* buffer = stackBuffer;
    if (length > kStackLength) {
        heapBuffer.resize(length);
        buffer = heapBuffer.data();
    }
    char* end = buffer;
    for (char c : number.mantissa) {
        *end++ = IsSeparator(c) ? '.' : c;
    }
    if (!number.exponent.empty()) {
        *end++ = 'e';
        std::memcpy(end, number.exponent.data(), number.exponent.size());
        end += number.exponent.size();
    }
    double magnitude = 0.0;
    const auto result = std::from_chars(buffer, end, magnitude, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        return LeadingDecimalExponent(number) > 0 ? HUGE_VAL : 0.0;
    }
    // Values below the normal range count as 0.
    return magnitude < DBL_MIN ? 0.0 : magnitude;
}

// A rounded magnitude, split at the decimal comma.
struct Rounded {
    double integerPart;          // integral, exact
    std::uint64_t decimalDigits; // below 10^places
};

// A non-negative integer below 2^65 as two 32-bit halves and a top: the scaled
// value at the cap can pass 64 bits with a cap of 10, and i686 has no 128-bit
// integer type. value = high * 2^32 + low.
struct WideInteger {
    std::uint64_t high; // below 2^33
    std::uint64_t low;  // below 2^32
};

constexpr double kTwoTo32 = 4294967296.0;

// v is integral and below 2^65; both halves are exact doubles.
WideInteger SplitIntegral(double v) {
    const double high = std::trunc(v / kTwoTo32);
    return {static_cast<std::uint64_t>(high), static_cast<std::uint64_t>(v - high * kTwoTo32)};
}

// Divides by a divisor below 2^31 and returns the remainder; the quotient
// must fit 64 bits.
std::uint64_t DivideInPlace(WideInteger& value, std::uint64_t divisor) {
    const std::uint64_t highQuotient = value.high / divisor;
    const std::uint64_t lowDividend = (value.high % divisor) << 32 | value.low;
    value = {0, (highQuotient << 32) + lowDividend / divisor};
    return lowDividend % divisor;
}

// 10^0 to 10^10: the exponents are places and caps, 0..kCapLimit.
constexpr std::uint64_t kPowersOfTen[] = {1,       10,       100,       1000,       10000,      100000,
                                          1000000, 10000000, 100000000, 1000000000, 10000000000};
static_assert(std::size(kPowersOfTen) == CNumberText::kCapLimit + 1);

std::uint64_t PowerOfTen(std::int32_t exponent) {
    return kPowersOfTen[exponent];
}

// Rounds half up once, at the places asked. The first step scales by
// 10^(cap+1), adds 5 and drops that decimal, each a single double operation
// (the order and the count of the operations fix the bits): it takes a
// double's binary noise away below the cap, so that 1,005 stays 1,005. The
// integer N of the cap is then rounded half up to the places in integer
// arithmetic: a rest of 0,4999999 of the last place goes down, 0,5 up.
Rounded RoundOnce(double v, std::int32_t places, std::int32_t cap) {
    for (std::int32_t i = 0; i <= cap; ++i) {
        v = v * 10.0;
    }
    WideInteger scaled = SplitIntegral(std::trunc((v + 5.0) / 10.0));
    // N = integerPart * 10^cap + capDigits; 10^10 is divided in two steps,
    // each below 2^31.
    constexpr std::int32_t kStep = 9;
    const std::int32_t firstStep = cap > kStep ? cap - kStep : cap;
    const std::uint64_t lowDigits = DivideInPlace(scaled, PowerOfTen(firstStep));
    std::uint64_t capDigits = lowDigits;
    if (cap > kStep) {
        capDigits += DivideInPlace(scaled, PowerOfTen(kStep)) * PowerOfTen(firstStep);
    }
    double integerPart = static_cast<double>(scaled.low);
    const std::int32_t dropped = cap - places;
    const std::uint64_t capUnit = PowerOfTen(cap);
    if (dropped > 0) {
        capDigits += 5 * PowerOfTen(dropped - 1);
    }
    if (capDigits >= capUnit) {
        capDigits -= capUnit;
        integerPart += 1.0;
    }
    return {integerPart, capDigits / PowerOfTen(dropped)};
}

// Below 2^31 the rounding runs on the whole value. Above, the scaled value would
// lose integer digits (or overflow), so the integer part is kept exact and only
// the fraction is rounded; a carry adds one.
Rounded RoundMagnitude(double magnitude, std::int32_t places, std::int32_t cap) {
    constexpr double kWholeValueLimit = 2147483648.0;
    if (magnitude < kWholeValueLimit) {
        return RoundOnce(magnitude, places, cap);
    }
    const double integerPart = std::trunc(magnitude);
    Rounded rounded = RoundOnce(magnitude - integerPart, places, cap);
    rounded.integerPart += integerPart;
    return rounded;
}

char* WriteUnsigned(char* out, std::uint64_t value, int minDigits) {
    char reversed[20];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (; count < minDigits; --minDigits) {
        *out++ = '0';
    }
    while (count > 0) {
        *out++ = reversed[--count];
    }
    return out;
}

char* WriteIntegerPart(char* out, char* end, double integerPart) {
    constexpr double kTwoTo64 = 18446744073709551616.0;
    if (integerPart < kTwoTo64) {
        return WriteUnsigned(out, static_cast<std::uint64_t>(integerPart), 1);
    }
    // Every double this large is an integer; fixed notation gives all its digits.
    return std::to_chars(out, end, integerPart, std::chars_format::fixed, 0).ptr;
}

} // namespace

CNumberText::CNumberText(std::int32_t nMaxNk)
    : m_nMaxNk(nMaxNk < 0 ? 0 : (nMaxNk > kCapLimit ? kCapLimit : nMaxNk)) {}

void CNumberText::Parse(const CString& text) {
    NumberSyntax number;
    if (!ScanNumber(text, number)) {
        m_dValue = 0.0;
        return;
    }
    const double magnitude = ConvertMagnitude(number);
    m_dValue = number.negative ? -magnitude : magnitude;
}

const char* CNumberText::Format(std::int32_t nNk) {
    const std::int32_t places = (nNk < 0 || nNk > m_nMaxNk) ? m_nMaxNk : nNk;
    if (!std::isfinite(m_dValue)) {
        return WriteOverflow();
    }
    const Rounded rounded = RoundMagnitude(std::fabs(m_dValue), places, m_nMaxNk);
    char* out = m_szText;
    const bool showsZero = rounded.integerPart == 0.0 && rounded.decimalDigits == 0;
    if (std::signbit(m_dValue) && !showsZero) {
        *out++ = '-';
    }
    out = WriteIntegerPart(out, m_szText + kTextCapacity, rounded.integerPart);
    if (places != 0) {
        *out++ = ',';
        out = WriteUnsigned(out, rounded.decimalDigits, places);
    }
    if (out - m_szText > kMaxTextLength) {
        return WriteOverflow();
    }
    *out = '\0';
    return m_szText;
}

const char* CNumberText::WriteOverflow() {
    std::memcpy(m_szText, kOverflowText, sizeof kOverflowText);
    return m_szText;
}
