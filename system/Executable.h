#pragma once

#include "base/String.h"

// The real path of the running executable (UTF-8), through any link that
// started it; argv0 where the system cannot tell.
CString ExecutablePath(const char* argv0);
