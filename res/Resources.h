#pragma once

#include "framework/Resources.h"

// The program's resource table, for InstallResources.
const ResourceTable& ProgramResources();

// The pictures of the program's icon (Linux), or none (Windows: the
// executable's own icon resource).
std::span<const IconPicture> ProgramIconPictures(unsigned id);
