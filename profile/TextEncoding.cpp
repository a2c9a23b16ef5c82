#include "profile/TextEncoding.h"

#include <cstdint>
#include <optional>

namespace {

// Code page 1252 at 0x80..0x9F; the five unassigned bytes map to the C1
// controls of the same value, as Windows converts them.
constexpr std::uint16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Also writes surrogate code points, in three bytes: a UTF-16 file's unpaired
// surrogates travel through the INI reader that way.
void AppendUtf8(CString& out, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::uint32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(std::uint32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(std::uint32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

CString Utf16LeToUtf8(std::string_view bytes) {
    CString text;
    text.reserve(bytes.size());
    const auto unitAt = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i]) |
                                          static_cast<std::uint8_t>(bytes[i + 1]) << 8);
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const std::uint32_t unit = unitAt(i);
        if (IsHighSurrogate(unit) && i + 3 < bytes.size() && IsLowSurrogate(unitAt(i + 2))) {
            AppendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00));
            i += 2;
        } else {
            AppendUtf8(text, unit);
        }
    }
    return text;
}

// One code point of UTF-8 (surrogates in three bytes allowed) at text[i];
// advances i. A byte that starts no valid sequence gives U+FFFD.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    const int length = lead < 0x80                    ? 1
                       : lead >= 0xC2 && lead <= 0xDF ? 2
                       : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                      : 0;
    if (length == 1) {
        ++i;
        return lead;
    }
    constexpr std::uint8_t kLeadMask[] = {0, 0, 0x1F, 0x0F, 0x07};
    constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (length == 0 || i + length > text.size()) {
        ++i;
        return kReplacement;
    }
    std::uint32_t codePoint = lead & kLeadMask[length];
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<std::uint8_t>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (codePoint < kSmallest[length] || codePoint > 0x10FFFF) {
        ++i;
        return kReplacement;
    }
    i += length;
    return codePoint;
}

void AppendUtf16Le(CString& out, std::uint32_t unit) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
}

CString Utf8ToUtf16Le(std::string_view text) {
    CString bytes;
    bytes.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size();) {
        const std::uint32_t codePoint = NextCodePoint(text, i);
        if (codePoint >= 0x10000) {
            AppendUtf16Le(bytes, 0xD800 + ((codePoint - 0x10000) >> 10));
            AppendUtf16Le(bytes, 0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        } else {
            AppendUtf16Le(bytes, codePoint);
        }
    }
    return bytes;
}

// Characters that 1252 text shows as UTF-8 by chance, but no user of this
// program types: an accented capital or "ß" before a 1252 sign ("ß–" is
// df 96, "Ö°" d6 b0) reads as a C1 control, an IPA letter, or a letter of
// the Armenian to NKo scripts. Latin, Greek and Cyrillic letters, signs and
// everything of three or four bytes stay UTF-8.
bool IsImplausibleInUtf8Text(std::uint32_t codePoint) {
    return (codePoint >= 0x80 && codePoint <= 0x9F) || (codePoint >= 0x250 && codePoint <= 0x2AF) ||
           (codePoint >= 0x530 && codePoint <= 0x7FF);
}

// The whole text is UTF-8 (no surrogates, no overlong forms), holds at least
// one character outside ASCII and none that would be 1252 text read wrongly.
bool IsUtf8WithMultiByte(std::string_view bytes) {
    if (!IsValidUtf8(bytes)) {
        return false;
    }
    bool multiByte = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::uint32_t codePoint = NextCodePoint(bytes, i);
        if (IsImplausibleInUtf8Text(codePoint)) {
            return false;
        }
        multiByte = multiByte || codePoint >= 0x80;
    }
    return multiByte;
}

// The 1252 byte of a code point, or -1 where 1252 has none.
int Windows1252Byte(std::uint32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<int>(codePoint);
    }
    for (int i = 0; i < 32; ++i) {
        if (kCp1252High[i] == codePoint) {
            return 0x80 + i;
        }
    }
    return -1;
}

} // namespace

CString Windows1252ToUtf8(std::string_view bytes) {
    CString text;
    text.reserve(bytes.size() * 2);
    for (char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        AppendUtf8(text, byte >= 0x80 && byte <= 0x9F ? kCp1252High[byte - 0x80] : byte);
    }
    return text;
}

std::optional<CString> Utf8ToWindows1252(std::string_view text) {
    CString bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // A stray byte gives U+FFFD, which 1252 has not.
        const int byte = Windows1252Byte(NextCodePoint(text, i));
        if (byte < 0) {
            return std::nullopt;
        }
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

FileText DecodeFileText(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Mark)) {
        return {FileEncoding::Utf8WithMark, CString(bytes.substr(kUtf8Mark.size())), {}};
    }
    if (bytes.starts_with(kUtf16LeMark)) {
        const std::string_view units = bytes.substr(kUtf16LeMark.size());
        return {FileEncoding::Utf16LeWithMark, Utf16LeToUtf8(units),
                CString(units.substr(units.size() - units.size() % 2))};
    }
    if (IsUtf8WithMultiByte(bytes)) {
        return {FileEncoding::Utf8, CString(bytes), {}};
    }
    return {FileEncoding::Windows1252, Windows1252ToUtf8(bytes), {}};
}

CString EncodeUnchangedFile(const FileText& file) {
    switch (file.encoding) {
    case FileEncoding::Utf8WithMark:
        return CString(kUtf8Mark) + file.text;
    case FileEncoding::Utf16LeWithMark:
        return CString(kUtf16LeMark) + Utf8ToUtf16Le(file.text) + file.oddByte;
    case FileEncoding::Utf8:
        return file.text;
    case FileEncoding::Windows1252:
        break;
    }
    // Every code point that decoding made has its byte.
    return Utf8ToWindows1252(file.text).value_or(CString());
}

CString EncodeChangedFile(const FileText& file) {
    if (file.encoding == FileEncoding::Utf8WithMark ||
        file.encoding == FileEncoding::Utf16LeWithMark) {
        return EncodeUnchangedFile(file);
    }
    // 1252 bytes that would read as UTF-8 (a rare "Â°") go as UTF-16 too:
    // a file reads back as the text written into it.
    if (std::optional<CString> bytes = Utf8ToWindows1252(file.text);
        bytes && !IsUtf8WithMultiByte(*bytes)) {
        return std::move(*bytes);
    }
    return CString(kUtf16LeMark) + Utf8ToUtf16Le(file.text);
}

// Unpaired surrogates and stray bytes are no characters: they read as U+FFFD.
CString ValidUtf8(std::string_view text) {
    CString out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::uint32_t codePoint = NextCodePoint(text, i);
        AppendUtf8(out, IsHighSurrogate(codePoint) || IsLowSurrogate(codePoint) ? kReplacement
                                                                                : codePoint);
    }
    return out;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const std::uint32_t codePoint = NextCodePoint(text, i);
        if ((codePoint == kReplacement && i - start != 3) || IsHighSurrogate(codePoint) ||
            IsLowSurrogate(codePoint)) {
            return false;
        }
    }
    return true;
}
