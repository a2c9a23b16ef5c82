/*
 * Replaces "%1" to "%9" by walking the format once and appending each argument's text without
 * rescanning it.
 */
#include "framework/FormatString.h"

CString FormatString(std::string_view format, std::initializer_list<CString> arguments) {
    CString text;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // The character after '%' picks the argument: "%2" gives '2' - '1' = 1, the second one. A
        // digit below '1' wraps to a huge index and one without an argument fails the bound. A '%'
        // at the end gets the list's size, so it stays literal.
        const std::size_t number = i + 1 < format.size()
                                       ? static_cast<std::size_t>(format[i + 1] - '1')
                                       : arguments.size();
        if (format[i] == '%' && number < arguments.size()) {
            text += arguments.begin()[number];
            // Skips the digit so it is not copied as well.
            ++i;
        } else {
            text += format[i];
        }
    }
    return text;
}
