#pragma once

#include "platform/String.h"

// Shows a message box through the application object (CWinApp::DoMessageBox),
// so that a test's application can answer it. Returns the button pressed.
int AfxMessageBox(const CString& text, unsigned type, unsigned helpContext = 0);

// The window system's own message box, with the caption given: what
// CWinApp::DoMessageBox does unless a derived application says otherwise.
int ShowToolkitMessageBox(const CString& caption, const CString& text, unsigned type);
