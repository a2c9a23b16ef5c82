#pragma once

#include "base/String.h"

// Where settings files named without a directory live: one directory for all
// users of the machine (made with FileSharing::AllUsers), fixed when the
// program is built on POSIX systems, under %ProgramData% on Windows.
CString SettingsDirectory();
