#pragma once

// The window system on Qt, for the program's entry and the tests that run
// real dialogs.

#include "framework/WindowSystem.h"

CWindowSystem& QtWindowSystem();
