// The platform's headers first, then <windows.h>: see HeaderOrderTest.cpp.
#include "platform/Menu.h"
#include "platform/WinApp.h"

#include <windows.h>

bool MenuTakesItemsWithWindowsHeadersAfter(CMenu& menu) {
    return menu.AppendMenu(MF_STRING, 0x0010, "Inf&o");
}
