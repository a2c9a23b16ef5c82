/*
 * Pins down how CIniDocument reads, edits and encodes a profile text, and how ProfileInteger
 * parses one, against the behaviour of the Windows profile functions, mostly through tables of
 * cases. Each test builds a document from bytes. It then checks what Find or Read returns, what
 * bytes Set produces, or that Bytes gives back the input unchanged. Set returns false and leaves
 * the bytes as they were when a section, key or value cannot be written as one line or as UTF-8.
 * Many cases reread the written bytes with a fresh CIniDocument, so that writing and reading are
 * checked against each other.
 */
#include "profile/IniDocument.h"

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

TEST(IniDocument, FindsKeysAsTheWindowsFunctionsDo) {
    const CIniDocument document(kHandEdited);
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    };
    // The comment line after Kurs=duplicate lies inside the kurs1 section by position, yet it is
    // never taken as a key. Kurs2, a section that does not exist, gives nullopt just as a missing
    // key does.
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
        // has_value is compared first and as an ASSERT, so that a mismatch stops the case before
        // *c.value could be dereferenced on an empty optional.
        ASSERT_EQ(value.has_value(), c.value.has_value());
        if (value) {
            EXPECT_EQ(*value, *c.value);
        }
    }
}

TEST(IniDocument, SetKeepsEveryUntouchedByte) {
    CIniDocument document(kHandEdited);
    ASSERT_EQ(document.Bytes(), kHandEdited);
    ASSERT_TRUE(document.Set("KURS1", "kurs", "3"));       // replace, keeping the key's spelling
    ASSERT_TRUE(document.Set("Kurs1", "BezWert", "Euro")); // add after the last key
    ASSERT_TRUE(document.Set("Rechnen", "NKBasis", "2"));  // add at the end of the file
    ASSERT_TRUE(document.Set("Kurs3", "Kurs", "1"));       // new section at the end
    // Traced: the replaced line keeps its leading blanks and the spelling "  KURS  ", but the
    // value goes right after '=' with no blanks. The duplicate Kurs line is left alone. BezWert
    // goes after the section's last key line, before the comment and blank line that lead into
    // [Rechnen], so those stay with the next section.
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

TEST(IniDocument, NewLinesTakeTheFilesLineEnd) {
    struct Case {
        const char* name;
        std::string before;
        std::string after;
    };
    // Added lines take the first line end found in the file. In the mixed case [T] ends with LF,
    // so k=v gets LF even though [S] above it ends with CRLF. An empty file falls back to CRLF,
    // and an unterminated last line is first closed with that same end.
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
    // A lone CR is a line break by itself, so "k=v\rx=y" splits into two lines. Blanks are trimmed
    // before quotes are looked at. One pair is stripped only when at least two characters remain
    // and the first and last are the same quote, so '"v"' gives "v" with its inner quotes kept.
    const Case cases[] = {
        {"CR alone ends a line", "[S]\rk=v\rx=y", "v"},
        {"CR alone before LF-ended lines", "[T]\rk=t\r[S]\nk=v\n", "v"},
        {"vertical tab, form feed, 0x1A are blanks", "[\vS\f]\r\n\x1A\vk\f=\f\x1A v \v\r\n", "v"},
        {"a value ends at NUL", std::string("[S]\r\nk= ab \0cd\r\n", 16), "ab"},
        {"NUL at once gives an empty value", std::string("[S]\r\nk=\0v\r\n", 11), ""},
        {"one pair of double quotes is removed", "[S]\r\nk=\"1,95955\"\r\n", "1,95955"},
        {"one pair of single quotes is removed", "[S]\r\nk= '\"v\"' \r\n", "\"v\""},
        {"quotes that do not pair stay", "[S]\r\nk=\"v'\r\n", "\"v'"},
        {"a lone quote stays", "[S]\r\nk=\"\r\n", "\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CIniDocument document(c.content);
        EXPECT_EQ(document.Read("S", "k"), c.value);
        // Reading never alters the stored bytes, even with CR-only ends, NUL or control blanks in
        // them.
        EXPECT_EQ(document.Bytes(), c.content);
    }
}

TEST(IniDocument, NewLinesAfterACarriageReturnFileEndWithOne) {
    CIniDocument document("[S]\ra=1");
    ASSERT_TRUE(document.Set("S", "k", "v"));
    // The file's only line end is a lone CR, so the unterminated a=1 is closed with CR and the new
    // line ends with CR too.
    EXPECT_EQ(document.Bytes(), "[S]\ra=1\rk=v\r");
}

// Emits each code unit low byte first. No mark is added, so the cases put U+FEFF in front
// themselves, and an unpaired surrogate unit is copied through like any other unit.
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
        // Read returns UTF-8 whatever the file's encoding, so the same expected bytes serve the
        // UTF-8 file and both UTF-16LE files.
        EXPECT_EQ(document.Read("kurs1", "BezBasis"), "W\xC3\xA4hrung");
        ASSERT_TRUE(document.Set("Kurs1", "BezWert", "Fr"));
        // The added line is written in the file's own encoding. In the third case the unpaired
        // surrogate stays in place and the odd trailing byte stays last, after the new line.
        EXPECT_EQ(document.Bytes(), c.after);
    }
    const CIniDocument surrogate(cases[2].before);
    EXPECT_EQ(surrogate.Read("Kurs1", "X"), "\xEF\xBF\xBD"); // no character: U+FFFD
}

// A file without a mark is code page 1252 as a whole, unless all of it is
// UTF-8 with some character outside ASCII (a file of an earlier version).
TEST(IniDocument, ReadsAFileInOneEncoding) {
    struct Case {
        const char* name;
        std::string content;
        std::string key;
        std::string value; // UTF-8
    };
    // 1252 texts whose bytes alone would pass as UTF-8: df 96, df b0.
    const std::string cp1252 = "[Kurs1]\r\nA=Gro\xDF\x96"
                               "Euro\r\nB=Ma\xDF\xB0\r\n"
                               "C=M\xFCnze\r\nD=\x80uro \x81\r\nE=W\xC3\xA4hrung\r\n";
    // The rows sharing cp1252 read different keys of one file, so the encoding is judged once for
    // the whole file and not line by line. E holds bytes that are well-formed UTF-8, yet each of
    // its bytes comes back as a character of its own. The rows named as passing for UTF-8 show
    // that well-formed UTF-8 bytes alone do not make a file UTF-8.
    const Case cases[] = {
        {"1252", cp1252, "A",
         "Gro\xC3\x9F\xE2\x80\x93"
         "Euro"},
        {"1252", cp1252, "B", "Ma\xC3\x9F\xC2\xB0"},
        {"1252", cp1252, "C", "M\xC3\xBCnze"},
        {"1252, unassigned bytes as C1 controls", cp1252, "D",
         "\xE2\x82\xAC"
         "uro \xC2\x81"},
        {"1252, UTF-8-looking bytes too", cp1252, "E", "W\xC3\x83\xC2\xA4hrung"},
        {"1252 that would pass as UTF-8",
         "[Kurs1]\r\nA=Gro\xDF\x96"
         "Euro\r\nB=Ma\xDF\xB0\r\n",
         "B", "Ma\xC3\x9F\xC2\xB0"},
        {"1252 that would pass as UTF-8", "[Kurs1]\r\nA=\xD6\xB0\r\n", "A", "\xC3\x96\xC2\xB0"},
        {"UTF-8 without mark", "[Kurs1]\r\nE=W\xC3\xA4hrung\r\n", "E", "W\xC3\xA4hrung"},
        {"UTF-8 without mark", "[Kurs1]\r\nE=Z\xC5\x82oty \xD1\x80\xE2\x82\xAC\r\n", "E",
         "Z\xC5\x82oty \xD1\x80\xE2\x82\xAC"},
        {"ASCII", "[Kurs1]\r\nE=DM\r\n", "E", "DM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.key);
        const CIniDocument document(c.content);
        EXPECT_EQ(document.Read("Kurs1", c.key), c.value);
        EXPECT_EQ(document.Bytes(), c.content);
    }
}

// A changed file keeps the form Windows programs read: 1252 without a mark,
// or UTF-16LE with a mark as a whole when 1252 cannot hold a text.
TEST(IniDocument, WritesTheWholeFileInOneEncoding) {
    struct Case {
        const char* name;
        std::string before;
        std::string value; // of Kurs1/BezWert, UTF-8
        std::string after;
    };
    // In the last-but-one case the value's two characters would be the 1252 bytes C2 B0, which
    // would read back as UTF-8, so the whole file is written as UTF-16LE with a mark instead. A
    // changed UTF-8 file without a mark is rewritten in 1252 as a whole, BezBasis included. A
    // value equal to the stored one leaves such a file as it is.
    const Case cases[] = {
        {"new file", "", "W\xC3\xA4hrung", "[Kurs1]\r\nBezWert=W\xE4hrung\r\n"},
        {"1252 file", "[Kurs1]\r\nBezBasis=M\xFCnze\r\nKurs=\x80uro\r\n", "\xE2\x82\xAC",
         "[Kurs1]\r\nBezBasis=M\xFCnze\r\nKurs=\x80uro\r\nBezWert=\x80\r\n"},
        {"UTF-8 file of an earlier version", "[Kurs1]\r\nBezBasis=M\xC3\xBCnze\r\n", "Fr",
         "[Kurs1]\r\nBezBasis=M\xFCnze\r\nBezWert=Fr\r\n"},
        {"a text 1252 has not", "[Kurs1]\r\nBezBasis=M\xFCnze\r\n", "Z\xC5\x82oty",
         Utf16Le(u"\uFEFF[Kurs1]\r\nBezBasis=M\u00FCnze\r\nBezWert=Z\u0142oty\r\n")},
        {"a text 1252 has not, in an earlier version's file", "[Kurs1]\r\nBezBasis=\xC3\xA4\r\n",
         "\xE2\x82\xBD", Utf16Le(u"\uFEFF[Kurs1]\r\nBezBasis=\u00E4\r\nBezWert=\u20BD\r\n")},
        {"1252 bytes that would read as UTF-8", "[Kurs1]\r\nBezBasis=DM\r\n", "\xC3\x82\xC2\xB0",
         Utf16Le(u"\uFEFF[Kurs1]\r\nBezBasis=DM\r\nBezWert=\u00C2\u00B0\r\n")},
        {"UTF-8 with mark stays", "\xEF\xBB\xBF[Kurs1]\r\n", "Z\xC5\x82oty",
         "\xEF\xBB\xBF[Kurs1]\r\nBezWert=Z\xC5\x82oty\r\n"},
        {"the same value changes nothing", "[Kurs1]\r\nBezWert=\xC3\xA4\r\n", "\xC3\xA4",
         "[Kurs1]\r\nBezWert=\xC3\xA4\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CIniDocument document(c.before);
        ASSERT_TRUE(document.Set("Kurs1", "BezWert", c.value));
        EXPECT_EQ(document.Bytes(), c.after);
        // Rereading the written bytes must give the value back and leave BezBasis reading as it
        // did before, which catches a conversion that alters keys Set did not touch.
        EXPECT_EQ(CIniDocument(c.after).Read("Kurs1", "BezWert"), c.value);
        EXPECT_EQ(CIniDocument(c.after).Read("Kurs1", "BezBasis"),
                  CIniDocument(c.before).Read("Kurs1", "BezBasis"));
    }
}

// Windows reads a text without its enclosing quotes; a typed text that has
// its own comes back unchanged.
TEST(IniDocument, QuotedTextsReadBackAsTyped) {
    struct Case {
        std::string value;
        std::string line;
    };
    // Set wraps a value that starts and ends with the same quote in one more pair, because reading
    // strips one. "\"" and "\"DM'" form no pair and go out as they stand.
    const Case cases[] = {
        {"\"DM\"", "k=\"\"DM\"\""},
        {"'DM'", "k=''DM''"},
        {"\"\"", "k=\"\"\"\""},
        {"\"", "k=\""},
        {"\"DM'", "k=\"DM'"},
        {"DM", "k=DM"},
        {"\"a\" \"b\"", "k=\"\"a\" \"b\"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        CIniDocument document("[S]\r\n");
        ASSERT_TRUE(document.Set("S", "k", c.value));
        EXPECT_EQ(document.Bytes(), "[S]\r\n" + c.line + "\r\n");
        EXPECT_EQ(CIniDocument(document.Bytes()).Read("S", "k"), c.value);
    }
    // A hand-edited key that already reads as the value stays as it stands.
    CIniDocument handEdited("[S]\r\nk=\"1,95955\"\r\n");
    ASSERT_TRUE(handEdited.Set("S", "k", "1,95955"));
    EXPECT_EQ(handEdited.Bytes(), "[S]\r\nk=\"1,95955\"\r\n");
}

// GetPrivateProfileInt's reading of a key's text.
TEST(ProfileInteger, ReadsAsTheWindowsFunctionDoes) {
    struct Case {
        const char* text;
        std::uint32_t value;
    };
    // Negatives wrap modulo 2^32: -1294967296 gives 4294967296 - 1294967296 = 3000000000, and
    // 4294967296 wraps to 0. Digits stop at the first invalid one: 0b102 reads 10 in binary,
    // giving 2. A leading 0 alone means decimal, so 08 is 8. The 31-character text is cut to 29:
    // 27 zeros and "12". In the quoted form the quotes go before the cut, since it too gives 12.
    // The default 2 appears only for an empty text, while "abc" gives 0.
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
        {"0X1f", 0}, // only lowercase prefixes
        {"0O7", 0},
        {"-0x10", 4294967280u},
        {"+0x10", 16},
        {"0x", 0},
        {"0xg", 0},
        {"0o17", 15},
        {"0o8", 0},
        {"0b101", 5},
        {"0b102", 2},
        {"08", 8},
        {"0000000000000000000000000001234", 12}, // only 29 characters count
        {"\"0000000000000000000000000001234\"", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ProfileInteger(c.text, 2), c.value);
    }
}

TEST(IniDocument, RefusesWhatALineCannotHold) {
    // Each refused Set would break the line structure or the encoding: a line break or NUL in a
    // value, '=' or only blanks in a key, ']' in a section name, or bytes that are not UTF-8. The
    // final check shows that none of them left a partial change.
    CIniDocument document("[S]\r\nk=v\r\n");
    EXPECT_FALSE(document.Set("S", "k", "two\nlines"));
    EXPECT_FALSE(document.Set("S", "k", "cr\r"));
    EXPECT_FALSE(document.Set("S", "k", std::string("nul\0", 4)));
    EXPECT_FALSE(document.Set("S", "a=b", "v"));
    EXPECT_FALSE(document.Set("S", " ", "v"));
    EXPECT_FALSE(document.Set("S]", "k", "v"));
    EXPECT_FALSE(document.Set("S", "k", "W\xE4hrung")); // 1252 bytes, no UTF-8
    EXPECT_FALSE(document.Set("S", "\xEFn", "v"));
    EXPECT_EQ(document.Bytes(), "[S]\r\nk=v\r\n");
}

} // namespace
