#pragma once

// The window system on Windows, for the program's entry and the tests that
// run real dialogs.

#include "framework/WindowSystem.h"

CWindowSystem& Win32WindowSystem();
