#pragma once

#include <string>
#include <string_view>

// The program's string type: an 8-bit value string. All texts the program
// handles (number texts, currency names, settings values) are UTF-8.
using CString = std::string;

// The text without the blanks and tabs around it, as the user's typing is
// read: other white space counts as text.
inline std::string_view TrimmedBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A decimal digit 0 to 9, whatever the locale.
constexpr bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}
