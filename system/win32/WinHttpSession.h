#pragma once

// The WinHTTP session of a download. Only the Windows downloads see this
// header.

#include "system/win32/WinHttp.h"

#include <string>

// An asynchronous session with the user's proxy settings: Windows 8.1 and
// later find them themselves; before, the user's Internet settings name a
// proxy or none. Null when WinHTTP refuses one.
HINTERNET OpenSession(const std::wstring& userAgent);
