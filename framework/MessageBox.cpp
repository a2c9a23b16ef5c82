/*
 * Sends each message box through the application object's DoMessageBox.
 */
#include "framework/MessageBox.h"

#include "framework/WinApp.h"

int AfxMessageBox(const CString& text, unsigned type, unsigned helpContext) {
    return AfxGetApp()->DoMessageBox(text, type, helpContext);
}
