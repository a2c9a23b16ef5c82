#pragma once

#include "platform/String.h"

// The help viewer of the window system: shows the help file (HTML) at the
// anchor named after the context number (HELP_CONTEXT), reusing its window
// while it is open, or closes that window (HELP_QUIT). False on failure,
// such as a missing or unreadable help file.
bool ShowToolkitHelp(const CString& helpFile, unsigned command, unsigned context);
