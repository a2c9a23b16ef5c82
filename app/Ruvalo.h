#pragma once

#include "framework/WinApp.h"

// The application: runs the main dialog as its only window and ends with it.
// It handles the help command, which keeps the dialog's "&Info" button shown.
class CRuvaloApp : public CWinApp {
public:
    // The program's resources are the framework's from here on.
    CRuvaloApp();

    bool InitInstance() override;
    bool OnCmdMsg(int nID, bool bExecute) override;
};
