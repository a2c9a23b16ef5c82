#pragma once

#include "base/String.h"

// The window system's own message box and help viewer, which the framework's
// application object shows (qt/Toolkit.cpp, win32/Toolkit.cpp, and for the
// toolkit-free builds headless/Toolkit.cpp).

// A message box with the caption given: what CWinApp::DoMessageBox does
// unless a derived application says otherwise. Returns the button pressed.
int ShowToolkitMessageBox(const CString& caption, const CString& text, unsigned type);

// Shows the help file at the anchor named after the context number
// (HELP_CONTEXT), reusing its window while it is open, or closes that window
// (HELP_QUIT). False on failure, such as a missing or unreadable help file.
bool ShowToolkitHelp(const CString& helpFile, unsigned command, unsigned context);

// The extension of a help file that the help viewer shows, with its dot:
// ".HLP" (an HTML page) where the program has its own viewer, ".chm" for
// Windows' HTML Help.
const char* ToolkitHelpExtension();
