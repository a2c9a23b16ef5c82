#pragma once

#include "framework/DialogTemplate.h"
#include "system/win32/WindowsApi.h"

#include <vector>

// An extended dialog template in memory (DLGTEMPLATEEX and its items), built
// from the program's template data: the classes, styles and font that the
// templates name, so that dialog units are the real ones.
std::vector<DWORD> BuildDialogTemplate(const DialogTemplate& dialogTemplate);
