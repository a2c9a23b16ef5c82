#pragma once

// The Windows API as this platform layer includes it, everywhere: wide
// functions only, and without the A/W macros that would rename members of
// the platform's classes (CWinApp::WinHelp, CWinApp::LoadIcon,
// CDialog::GetDlgItemText, CDialog::SetDlgItemText, CMenu::AppendMenu) in
// some translation units and not in others. Every platform header that
// declares such a member includes this first; a later <windows.h> is then
// a no-op, an earlier one has its macros taken back here.

#ifndef UNICODE
#error "the Windows build uses the wide functions: define UNICODE"
#endif

#include <windows.h>

#undef WinHelp
#undef LoadIcon
#undef GetDlgItemText
#undef SetDlgItemText
#undef AppendMenu
