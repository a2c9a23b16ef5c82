#pragma once

#include "platform/String.h"

#include <string_view>

// Settings files may come from Windows, written in code page 1252. Text that
// is valid UTF-8 is taken as it is; anything else is read as Windows-1252.
CString FileTextToUtf8(std::string_view bytes);
