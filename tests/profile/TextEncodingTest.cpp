// The settings file's encodings at the edges the INI document's tests do
// not reach: what counts as UTF-8, what stands in for what is none, and that
// any bytes read come back unchanged.
#include "profile/TextEncoding.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

TEST(TextEncoding, Utf8NamesCharactersOnly) {
    const struct {
        const char* what;
        std::string text;
        bool valid;
        std::string asValid; // what ValidUtf8 makes of it
    } cases[] = {
        {"ASCII and NUL", std::string("DM\0", 3), true, std::string("DM\0", 3)},
        {"two, three and four bytes", "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x92\xB6", true,
         "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x92\xB6"},
        {"a stray continuation byte", "a\x80z", false, "a\xEF\xBF\xBDz"},
        {"a sequence cut at the end", "a\xE2\x82", false, "a\xEF\xBF\xBD"},
        {"an overlong slash", "\xC0\xAF", false, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a surrogate", "\xED\xA0\x80", false, "\xEF\xBF\xBD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false, "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsValidUtf8(c.text), c.valid);
        const CString valid = ValidUtf8(c.text);
        EXPECT_TRUE(IsValidUtf8(valid));
        if (c.valid) {
            EXPECT_EQ(valid, c.text);
        } else {
            EXPECT_NE(valid.find("\xEF\xBF\xBD"), CString::npos) << "U+FFFD stands in";
        }
    }
}

// Whatever bytes a file holds, a file read and not changed is written back
// byte for byte: odd lengths, marks without text, stray bytes, surrogates.
TEST(TextEncoding, AnyFileReadComesBackUnchanged) {
    const std::string alphabet("\x00\x80\x96\xC3\xA4\xDF\xEF\xBB\xBF\xFE\xFF\xD8\xDC a=\r\n", 18);
    std::mt19937 random(20261216);
    std::uniform_int_distribution<std::size_t> length(0, 40);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (int round = 0; round < 5000; ++round) {
        std::string bytes;
        for (std::size_t i = length(random); i > 0; --i) {
            bytes += alphabet[pick(random)];
        }
        if (round % 3 == 0) {
            bytes.insert(0, round % 2 == 0 ? "\xFF\xFE" : "\xEF\xBB\xBF");
        }
        const FileText file = DecodeFileText(bytes);
        ASSERT_EQ(EncodeUnchangedFile(file), bytes) << testing::PrintToString(bytes);
        ASSERT_EQ(DecodeFileText(EncodeChangedFile(file)).text, file.text)
            << "a changed file reads back as written: " << testing::PrintToString(bytes);
    }
}

} // namespace
