#pragma once

// The Windows API as the Windows layer includes it, everywhere, never
// <windows.h> itself: wide functions only, and without the A/W macros that
// would rename members of the framework's classes (CWinApp::WinHelp,
// CWinApp::LoadIcon, CDialog::GetDlgItemText, CDialog::SetDlgItemText,
// CMenu::AppendMenu, CWindowSystem::MessageBox) in some translation units and
// not in others. Before
// the framework's headers or after them, the macros are taken back here; a
// later <windows.h> is a no-op.

#ifndef UNICODE
#error "the Windows build uses the wide functions: define UNICODE"
#endif

#include <windows.h>

#undef WinHelp
#undef LoadIcon
#undef GetDlgItemText
#undef SetDlgItemText
#undef AppendMenu
#undef MessageBox

// The values that the program shares with the Windows API are the
// framework's constants (framework/Ids.h), the same numbers: its macros
// would turn the framework's definitions into nonsense.
#undef IDOK
#undef IDCANCEL
#undef IDYES
#undef IDNO
#undef MB_OK
#undef MB_YESNOCANCEL
#undef MB_YESNO
#undef MB_ICONQUESTION
#undef MB_ICONEXCLAMATION
#undef MB_DEFBUTTON2
#undef MF_STRING
#undef MF_SEPARATOR
#undef HELP_CONTEXT
#undef HELP_QUIT
