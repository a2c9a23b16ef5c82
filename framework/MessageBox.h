#pragma once

#include "base/String.h"

// Shows a message box through the application object (CWinApp::DoMessageBox),
// so that a test's application can answer it. Returns the button pressed.
int AfxMessageBox(const CString& text, unsigned type, unsigned helpContext = 0);
