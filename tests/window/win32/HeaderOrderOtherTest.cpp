// The framework's headers first, then the Windows API: see HeaderOrderTest.cpp.
#include "framework/Ids.h"
#include "framework/Menu.h"
#include "framework/WinApp.h"
#include "framework/WindowSystem.h"

#include "system/win32/WindowsApi.h"

bool MenuTakesItemsWithWindowsHeadersAfter(CMenu& menu) {
    // Named after the Windows API's headers: still the framework's member.
    [[maybe_unused]] auto box = &CWindowSystem::MessageBox;
    return menu.AppendMenu(MF_STRING, 0x0010, "Inf&o");
}
