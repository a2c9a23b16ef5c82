/*
 * Starts the program on Windows: installs the Win32 window system, takes the application's names
 * from the executable, adopts settings, and registers the standard common controls. Then, if
 * InitInstance succeeds, it pumps messages, and ExitInstance's value is the exit code.
 */
#include "window/WinMain.h"

#include "framework/WinApp.h"
#include "system/Executable.h"
#include "system/win32/AdoptedSettings.h"
#include "system/win32/WindowsApi.h"
#include "window/win32/WindowSystem.h"

#include <commctrl.h>

// The command line changes nothing.
int AfxWinMain(int /*argc*/, char** argv) {
    InstallWindowSystem(Win32WindowSystem());
    CWinApp* app = AfxGetApp();
    app->SetNamesFromExecutable(ExecutablePath(argv[0]));
    AdoptSettingsFromWindowsDirectory(app->m_pszProfileName);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    if (app->InitInstance()) {
        MSG message{};
        // GetMessageW returns 0 for WM_QUIT and -1 on error, so the loop ends on either.
        while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    return app->ExitInstance();
}
