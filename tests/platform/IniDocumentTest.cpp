/*
 * Tests CIniDocument on hand-edited, mixed-line-end and encoded text. Lookups follow the Windows
 * profile functions' rules for case, blanks, line ends and NUL. Set changes or appends only the
 * lines it must, and every other byte, the line-end style and the byte-order mark stay as they
 * were. ProfileInteger is checked on its own as a parser of a key's text. Bytes() is compared with
 * the input before and after each change, so any rewrite of an untouched line fails a test.
 */
#include "platform/IniDocument.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// A file as people edit it by hand: comments, odd spacing, mixed case,
// foreign sections, CRLF line ends.
const std::string kHandEdited = "; Kursrechner\r\n"
                                "\r\n"
                                "[Other]\r\n"
                                "Kurs=9\r\n"
                                "[ kurs1 ]\r\n"
                                "  KURS  =  2,5  \r\n"
                                "bezbasis=\r\n"
                                "Kurs=duplicate\r\n"
                                "; lead-in of the next section\r\n"
                                "\r\n"
                                "[Rechnen]\r\n"
                                "KBKurs=1,9\r\n";

// The fixture puts a duplicate Kurs below the first, a comment just before the next section header
// and a section header written with blanks and in lower case. Each case therefore shows which line
// a lookup lands on, and the comment line counts as no key at all.
TEST(IniDocument, FindsKeysAsTheWindowsFunctionsDo) {
    const CIniDocument document(kHandEdited);
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"Kurs1", "Kurs", "2,5"},  // case-insensitive, blanks ignored, first key wins
        {"KURS1", "bezBASIS", ""}, // empty value is not a missing one
        {"Kurs1", "BezWert", std::nullopt},
        {"Other", "Kurs", "9"},
        {"Rechnen", "KBKurs", "1,9"},
        {"Rechnen", "Kurs", std::nullopt}, // keys belong to their own section only
        {"Kurs2", "Kurs", std::nullopt},
        {"Kurs1", "; lead-in of the next section", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.section << "/" << c.key);
        const auto value = document.Find(c.section, c.key);
        // Presence is asserted before anything is dereferenced, so *c.value is never read when the
        // expected value is absent.
        ASSERT_EQ(value.has_value(), c.value.has_value());
        if (value) {
            EXPECT_EQ(*value, *c.value);
        }
    }
}

// Each Set shows one placement. The replaced line keeps the key's blanks before the equals sign
// but drops those around the old value. A new key goes after the section's last key line, ahead of
// the comment and blank line that lead into the next section. A new section goes after the file's
// last line.
TEST(IniDocument, SetKeepsEveryUntouchedByte) {
    CIniDocument document(kHandEdited);
    // Reading alone must not normalise anything, so the raw text has to come back before any Set.
    ASSERT_EQ(document.Bytes(), kHandEdited);
    ASSERT_TRUE(document.Set("KURS1", "kurs", "3"));       // replace, keeping the key's spelling
    ASSERT_TRUE(document.Set("Kurs1", "BezWert", "Euro")); // add after the last key
    ASSERT_TRUE(document.Set("Rechnen", "NKBasis", "2"));  // add at the end of the file
    ASSERT_TRUE(document.Set("Kurs3", "Kurs", "1"));       // new section at the end
    EXPECT_EQ(document.Bytes(), "; Kursrechner\r\n"
                                "\r\n"
                                "[Other]\r\n"
                                "Kurs=9\r\n"
                                "[ kurs1 ]\r\n"
                                "  KURS  =3\r\n"
                                "bezbasis=\r\n"
                                "Kurs=duplicate\r\n"
                                "BezWert=Euro\r\n"
                                "; lead-in of the next section\r\n"
                                "\r\n"
                                "[Rechnen]\r\n"
                                "KBKurs=1,9\r\n"
                                "NKBasis=2\r\n"
                                "[Kurs3]\r\n"
                                "Kurs=1\r\n");
}

// In the mixed case the new line gets LF although the line above it ends in CRLF, which matches
// the end of the file's first line. An empty file gets CRLF. A last line without an end gets one
// before the new line is added.
TEST(IniDocument, NewLinesTakeTheFilesLineEnd) {
    struct Case {
        const char* name;
        std::string before;
        std::string after;
    };
    const Case cases[] = {
        {"new file", "", "[S]\r\nk=v\r\n"},
        {"LF file", "[S]\na=1\n", "[S]\na=1\nk=v\n"},
        {"last line without end", "[S]\r\na=1", "[S]\r\na=1\r\nk=v\r\n"},
        {"mixed keeps each line's own end", "[T]\nx=1\r\n[S]\r\n", "[T]\nx=1\r\n[S]\r\nk=v\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CIniDocument document(c.before);
        ASSERT_TRUE(document.Set("S", "k", "v"));
        EXPECT_EQ(document.Bytes(), c.after);
    }
}

// The cases where the Windows profile functions differ from a plain reading.
TEST(IniDocument, ReadsLineEndsBlanksAndNulAsWindowsDoes) {
    struct Case {
        const char* name;
        std::string content;
        std::optional<std::string> value; // of S/k
    };
    // A lone CR ends a line even when later lines end in LF. In the NUL cases the explicit length
    // keeps the NUL and what follows it in the content. For example, 16 bytes hold all of
    // "[S]\r\nk= ab \0cd\r\n", and the value is cut at the NUL with its blanks dropped, giving
    // "ab".
    const Case cases[] = {
        {"CR alone ends a line", "[S]\rk=v\rx=y", "v"},
        {"CR alone before LF-ended lines", "[T]\rk=t\r[S]\nk=v\n", "v"},
        {"vertical tab, form feed, 0x1A are blanks", "[\vS\f]\r\n\x1A\vk\f=\f\x1A v \v\r\n", "v"},
        {"a value ends at NUL", std::string("[S]\r\nk= ab \0cd\r\n", 16), "ab"},
        {"NUL at once gives an empty value", std::string("[S]\r\nk=\0v\r\n", 11), ""},
        {"quotes stay in a text value", "[S]\r\nk=\"v\"\r\n", "\"v\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CIniDocument document(c.content);
        EXPECT_EQ(document.Read("S", "k"), c.value);
        // Reading never rewrites, so NUL bytes, lone CRs and odd blanks all survive in Bytes().
        EXPECT_EQ(document.Bytes(), c.content);
    }
}

// CR is the file's line end here, so the new key gets CR too, and the unterminated a=1 gets one
// first.
TEST(IniDocument, NewLinesAfterACarriageReturnFileEndWithOne) {
    CIniDocument document("[S]\ra=1");
    ASSERT_TRUE(document.Set("S", "k", "v"));
    EXPECT_EQ(document.Bytes(), "[S]\ra=1\rk=v\r");
}

// Emits each code unit low byte first and copies units as they are, so an unpaired surrogate
// passes through unchanged, as the third case needs.
std::string Utf16Le(std::u16string_view text) {
    std::string bytes;
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// Files that Windows editors and the Windows functions write: read past the
// byte-order mark, write back in the same encoding with the mark.
TEST(IniDocument, KeepsTheFilesEncodingAndByteOrderMark) {
    struct Case {
        const char* name;
        std::string before;
        std::string after; // with BezWert=Fr set
    };
    // In the third case a trailing single byte cannot form a code unit. It must survive the
    // rewrite, and the expected text places the new line before that byte.
    const Case cases[] = {
        {"UTF-8 with mark", "\xEF\xBB\xBF[Kurs1]\r\nBezBasis=W\xC3\xA4hrung\r\n",
         "\xEF\xBB\xBF[Kurs1]\r\nBezBasis=W\xC3\xA4hrung\r\nBezWert=Fr\r\n"},
        {"UTF-16LE with mark", Utf16Le(u"\uFEFF[Kurs1]\r\nBezBasis=W\u00E4hrung\r\n"),
         Utf16Le(u"\uFEFF[Kurs1]\r\nBezBasis=W\u00E4hrung\r\nBezWert=Fr\r\n")},
        {"UTF-16LE with an unpaired surrogate and an odd last byte",
         Utf16Le(u"\uFEFF[Kurs1]\r\nBezBasis=W\u00E4hrung\r\nX=\xD800\r\n") + "!",
         Utf16Le(u"\uFEFF[Kurs1]\r\nBezBasis=W\u00E4hrung\r\nX=\xD800\r\nBezWert=Fr\r\n") + "!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CIniDocument document(c.before);
        EXPECT_EQ(document.Bytes(), c.before);
        // Read returns UTF-8 whatever the file's encoding, and the section name matches regardless
        // of case.
        EXPECT_EQ(document.Read("kurs1", "BezBasis"), "W\xC3\xA4hrung");
        ASSERT_TRUE(document.Set("Kurs1", "BezWert", "Fr"));
        EXPECT_EQ(document.Bytes(), c.after);
    }
    const CIniDocument surrogate(cases[2].before);
    EXPECT_EQ(surrogate.Read("Kurs1", "X"), "\xEF\xBF\xBD"); // no character: U+FFFD
}

// GetPrivateProfileInt's reading of a key's text.
TEST(ProfileInteger, ReadsAsTheWindowsFunctionDoes) {
    struct Case {
        const char* text;
        std::uint32_t value;
    };
    // Results wrap modulo 2^32: -1 gives 4294967295, and -1294967296 gives 4294967296 − 1294967296
    // = 3000000000. Likewise 4294967296 gives 0, and -0x10 gives 4294967296 − 16 = 4294967280.
    // Reading stops at the first character that is not a digit of the base. So 0b102 reads binary
    // 10, which is 2; 0o8 has no digit and gives 0; and 0B1 stops after its first 0.
    const Case cases[] = {
        {"7", 7},
        {"12abc", 12},
        {"abc", 0},
        {"3,5", 3},
        {"007", 7},
        {"-1", 4294967295u},
        {"-1294967296", 3000000000u},
        {"4294967296", 0},
        {"", 2}, // the default
        {"\"\"", 2},
        {"\"7\"", 7},
        {"'7'", 7},
        {"\"7", 0},
        {"0x1F", 31},
        {"0X1f", 31},
        {"-0x10", 4294967280u},
        {"+0x10", 16},
        {"0x", 0},
        {"0xg", 0},
        {"0o17", 15},
        {"0o8", 0},
        {"0b101", 5},
        {"0b102", 2},
        {"0B1", 0},
        {"08", 8},
        {"0000000000000000000000000001234", 12}, // only 29 characters count
        {"\"0000000000000000000000000001234\"", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Only empty text, also after matching quotes are dropped, yields the default 2. Text
        // without digits, such as abc, an unmatched quote or a bare 0x, yields 0, and a leading 0
        // alone still means decimal, as 08 shows.
        EXPECT_EQ(ProfileInteger(c.text, 2), c.value);
    }
}

// The refused cases are a value with CR, LF or NUL, a key with an equals sign or only blanks, and
// a section name with a closing bracket. Each would read back differently from what was set, so
// Set returns false. The final comparison shows that refused calls leave the bytes unchanged.
TEST(IniDocument, RefusesWhatALineCannotHold) {
    CIniDocument document("[S]\r\nk=v\r\n");
    EXPECT_FALSE(document.Set("S", "k", "two\nlines"));
    EXPECT_FALSE(document.Set("S", "k", "cr\r"));
    EXPECT_FALSE(document.Set("S", "k", std::string("nul\0", 4)));
    EXPECT_FALSE(document.Set("S", "a=b", "v"));
    EXPECT_FALSE(document.Set("S", " ", "v"));
    EXPECT_FALSE(document.Set("S]", "k", "v"));
    EXPECT_EQ(document.Bytes(), "[S]\r\nk=v\r\n");
}

} // namespace
