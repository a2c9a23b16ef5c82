// The framework's headers first, then the Windows API: see HeaderOrderTest.cpp.
#include "framework/Menu.h"
#include "framework/WinApp.h"

#include "platform/win32/WindowsApi.h"

bool MenuTakesItemsWithWindowsHeadersAfter(CMenu& menu) {
    return menu.AppendMenu(MF_STRING, 0x0010, "Inf&o");
}
