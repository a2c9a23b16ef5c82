#include "core/CrossRate.h"

#include <cstdint>

namespace {

// A plain decimal as an integer's digits and the count of them after the point.
struct ScaledDigits {
    CString digits;
    int scale = 0;
};

ScaledDigits Scaled(std::string_view text) {
    ScaledDigits result;
    const std::size_t point = text.find('.');
    result.digits = CString(text.substr(0, point));
    if (point != std::string_view::npos) {
        result.digits += text.substr(point + 1);
        result.scale = static_cast<int>(text.size() - point - 1);
    }
    return result;
}

std::uint64_t ToInteger(const CString& digits) { // at most kMaxDigits digits
    std::uint64_t value = 0;
    for (char c : digits) {
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

// floor(dividend / divisor) for a dividend of any length; divisor < 10^18.
CString Divide(const CString& dividend, std::uint64_t divisor) {
    CString quotient;
    std::uint64_t remainder = 0;
    for (char c : dividend) {
        remainder = remainder * 10 + static_cast<std::uint64_t>(c - '0');
        quotient += static_cast<char>('0' + remainder / divisor);
        remainder %= divisor;
    }
    return quotient;
}

CString AddFive(CString digits) {
    int carry = 5;
    for (auto it = digits.rbegin(); it != digits.rend() && carry != 0; ++it) {
        const int sum = (*it - '0') + carry;
        *it = static_cast<char>('0' + sum % 10);
        carry = sum / 10;
    }
    return carry != 0 ? CString(1, static_cast<char>('0' + carry)) + digits : digits;
}

CString WithoutLeadingZeros(const CString& digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == CString::npos ? CString() : digits.substr(first);
}

// The digits of rate * 10^places rounded half up, without leading zeros
// (empty for zero). That is floor((q + 5) / 10) with q = floor(rate *
// 10^(places+1)): the floor of a floor divided by an integer is the floor of
// the whole quotient. With a = A / 10^sa and b = B / 10^sb, q = floor(A *
// 10^(sb - sa + places + 1) / B); a negative power divides the quotient
// instead, which drops its last digits. Both texts are plain positive decimals.
CString RoundedDigits(std::string_view baseRate, std::string_view valueRate, int places) {
    const ScaledDigits a = Scaled(baseRate);
    const ScaledDigits b = Scaled(valueRate);
    const int power = b.scale - a.scale + places + 1;
    CString dividend = a.digits;
    if (power > 0) {
        dividend.append(static_cast<std::size_t>(power), '0');
    }
    CString q = Divide(dividend, ToInteger(b.digits));
    if (power < 0) {
        const std::size_t drop = static_cast<std::size_t>(-power);
        q = q.size() > drop ? q.substr(0, q.size() - drop) : CString("0");
    }
    CString rounded = AddFive(q);
    rounded.pop_back(); // the division by 10
    return WithoutLeadingZeros(rounded);
}

// "1234" with 2 places is "12,34"; with 0 places there is no comma.
CString WithComma(CString digits, std::size_t places) {
    if (digits.size() <= places) {
        digits.insert(0, places + 1 - digits.size(), '0');
    }
    if (places == 0) {
        return digits;
    }
    return digits.substr(0, digits.size() - places) + ',' + digits.substr(digits.size() - places);
}

} // namespace

bool CCrossRate::IsPlainPositiveDecimal(std::string_view text) {
    std::size_t digits = 0;
    bool nonZero = false;
    const std::size_t point = text.find('.');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++digits;
            nonZero = nonZero || c != '0';
        } else if (i != point) {
            return false;
        }
    }
    const bool pointInside =
        point == std::string_view::npos || (point > 0 && point + 1 < text.size());
    return digits > 0 && digits <= kMaxDigits && nonZero && pointInside;
}

std::optional<CCrossRate> CCrossRate::Of(std::string_view baseRate, std::string_view valueRate) {
    if (!IsPlainPositiveDecimal(baseRate) || !IsPlainPositiveDecimal(valueRate)) {
        return std::nullopt;
    }
    return CCrossRate(RoundedDigits(baseRate, valueRate, kPlaces));
}

std::optional<CString> CCrossRate::Rounded(std::string_view baseRate, std::string_view valueRate,
                                           int places) {
    if (!IsPlainPositiveDecimal(baseRate) || !IsPlainPositiveDecimal(valueRate) || places < 0) {
        return std::nullopt;
    }
    return WithComma(RoundedDigits(baseRate, valueRate, places), static_cast<std::size_t>(places));
}

CCrossRate::CCrossRate(CString digits)
    : m_strText(WithComma(digits, kPlaces)), m_nSignificant(static_cast<int>(digits.size())) {}
