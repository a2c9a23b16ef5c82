#pragma once

#include "platform/String.h"

// Where settings files named without a directory live: one directory for all
// users of the machine, fixed when the program is built.
CString SettingsDirectory();

// Creates the directory, with any missing parents, so that every user can
// create and replace files in it. True when it exists afterwards.
bool EnsureSharedDirectory(const CString& path);
