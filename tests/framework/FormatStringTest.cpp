/*
 * Checks FormatString on a table of cases: %1 to %9 take the argument of that number, while %0,
 * %a, a lone % and a number with no argument stay as typed.
 */
#include "framework/FormatString.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatString, FillsInTheArgumentsInOnePass) {
    const struct {
        const char* format;
        std::initializer_list<CString> arguments;
        const char* text;
    } cases[] = {
        {"Nicht mehr als %1 Zeichen.", {"24"}, "Nicht mehr als 24 Zeichen."},
        {"%2 vor %1", {"a", "b"}, "b vor a"},
        {"%1%1", {"x"}, "xx"},
        {"Adresse %1", {"http://h/%2Fdaily.xml"}, "Adresse http://h/%2Fdaily.xml"},
        {"%2 fehlt", {"a"}, "%2 fehlt"},
        {"100 %", {"a"}, "100 %"},
        {"%0 und %a", {"a"}, "%0 und %a"},
        {"%9", {"1", "2", "3", "4", "5", "6", "7", "8", "neun"}, "neun"},
    };
    // The address case shows the single pass: a %2 brought in by an argument is not filled in
    // again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(FormatString(c.format, c.arguments), c.text);
    }
}

} // namespace
