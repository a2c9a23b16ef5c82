/*
 * Win32 entry point: sets the application's names from the executable's path, copies old settings
 * over, registers the standard common controls, then runs InitInstance and the message loop and
 * returns ExitInstance's code.
 */
#include "platform/WinMain.h"

#include "platform/SharedDirectory.h"
#include "platform/WinApp.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WindowsApi.h"

#include <commctrl.h>

#include <string>

namespace {

// The executable's full path, however long, without the ANSI code page.
CString ExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A path that does not fit is truncated, and the returned length then equals the buffer
        // size, so the buffer doubles (260, 520, …) until the length is smaller.
        if (length < path.size()) {
            path.resize(length);
            return Narrow(path);
        }
        path.resize(path.size() * 2);
    }
}

} // namespace

// The command line changes nothing.
int AfxWinMain(int /*argc*/, char** /*argv*/) {
    CWinApp* app = AfxGetApp();
    app->SetNamesFromExecutable(ExecutablePath());
    AdoptSettingsFromWindowsDirectory(app->m_pszProfileName);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    if (app->InitInstance()) {
        MSG message{};
        // GetMessageW gives 0 on WM_QUIT and -1 on error; both end the loop.
        while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    // Runs even when InitInstance failed, so the exit code always comes from ExitInstance.
    return app->ExitInstance();
}
