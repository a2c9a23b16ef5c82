#pragma once

#include "base/String.h"

#include <initializer_list>
#include <string_view>

// A message with "%1" to "%9" replaced by the arguments, in one pass: what an
// argument holds itself ("%2" in an address) stays as it is. A number without
// an argument stays as it is too.
CString FormatString(std::string_view format, std::initializer_list<CString> arguments);
