#pragma once

#include "base/String.h"

#include <string>
#include <string_view>

// The seam between the program's UTF-8 texts and the wide Windows API: never
// through the ANSI code page.
std::wstring Widen(std::string_view utf8);
CString Narrow(std::wstring_view wide);
