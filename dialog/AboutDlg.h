#pragma once

#include "framework/Dialog.h"

// The About box: the program's name, version and maker. It has no data and
// no commands of its own; "OK", Enter, Escape and the close box close it.
class CAboutDlg : public CDialog {
public:
    CAboutDlg();
};
