#pragma once

#include "base/String.h"

// The program was designed to keep its settings in the Windows directory,
// which a program may no longer write: when the settings file is missing in
// the shared directory and the Windows directory has one of that name, it is
// copied over once. The Windows directory is never written.
void AdoptSettingsFromWindowsDirectory(const CString& fileName);
