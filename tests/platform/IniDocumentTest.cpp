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
        ASSERT_EQ(value.has_value(), c.value.has_value());
        if (value) {
            EXPECT_EQ(*value, *c.value);
        }
    }
}

TEST(IniDocument, SetKeepsEveryUntouchedByte) {
    CIniDocument document(kHandEdited);
    ASSERT_EQ(document.Text(), kHandEdited);
    ASSERT_TRUE(document.Set("KURS1", "kurs", "3"));       // replace, keeping the key's spelling
    ASSERT_TRUE(document.Set("Kurs1", "BezWert", "Euro")); // add after the last key
    ASSERT_TRUE(document.Set("Rechnen", "NKBasis", "2"));  // add at the end of the file
    ASSERT_TRUE(document.Set("Kurs3", "Kurs", "1"));       // new section at the end
    EXPECT_EQ(document.Text(), "; Kursrechner\r\n"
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
        EXPECT_EQ(document.Text(), c.after);
    }
}

TEST(IniDocument, RefusesWhatALineCannotHold) {
    CIniDocument document("[S]\r\nk=v\r\n");
    EXPECT_FALSE(document.Set("S", "k", "two\nlines"));
    EXPECT_FALSE(document.Set("S", "k", "cr\r"));
    EXPECT_FALSE(document.Set("S", "a=b", "v"));
    EXPECT_FALSE(document.Set("S", " ", "v"));
    EXPECT_FALSE(document.Set("S]", "k", "v"));
    EXPECT_EQ(document.Text(), "[S]\r\nk=v\r\n");
}

} // namespace
