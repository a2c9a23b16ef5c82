#pragma once

#include "base/String.h"

#include <optional>
#include <string_view>

// The decimal mark of a file's amounts: "1.234,56" or "1,234.56".
enum class DecimalMark { Comma, Point };

// An amount as a plain decimal: its magnitude with a decimal point and no
// grouping ("1234.56", "0", "200"), and its sign.
struct LineAmount {
    bool negative = false;
    CString magnitude;
};

// The mark an amount's text shows to be the decimal one: the last of two
// kinds, the other of one that groups more than once, the one that is not
// followed by three digits; nothing where it could be either ("1.234",
// "200") or the text is no amount.
std::optional<DecimalMark> DecimalMarkShown(std::string_view field);

// An amount with the file's decimal mark: digits, at most one decimal mark,
// thousands grouped in threes by the other mark; a minus before or after it
// or a plus before it; blanks around. Nothing for any other text.
std::optional<LineAmount> ReadLineAmount(std::string_view field, DecimalMark mark);

// Whether the text is an amount with either mark.
bool HoldsAmount(std::string_view field);
