#pragma once

#include "platform/String.h"

// Where settings files named without a directory live: one directory for all
// users of the machine, fixed when the program is built.
CString SettingsDirectory();

// Creates the directory, with any missing parents, so that every user can
// create and replace files in it. True when it exists afterwards.
bool EnsureSharedDirectory(const CString& path);

#ifdef _WIN32
// The program was designed to keep its settings in the Windows directory,
// which a program may no longer write: when the settings file is missing in
// the shared directory and the Windows directory has one of that name, it is
// copied over once. The Windows directory is never written.
void AdoptSettingsFromWindowsDirectory(const CString& fileName);
#endif
