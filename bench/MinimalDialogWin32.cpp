// The Windows platform's floor for the start-up benchmark: the main dialog's
// 34 controls from the same template data, run by the dialog manager, with
// nothing of the program behind them. Escape ends it.
#include "framework/Ids.h"
#include "res/Resources.h"
#include "res/resource.h"
#include "window/win32/DialogTemplateBuilder.h"

#include <commctrl.h>

namespace {

INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        ::EndDialog(window, IDCANCEL);
        return TRUE;
    }
    return message == WM_INITDIALOG;
}

} // namespace

int main() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    const std::vector<DWORD> block =
        BuildDialogTemplate(*ProgramResources().dialogTemplate(IDD_RUVALO_DIALOG));
    return static_cast<int>(::DialogBoxIndirectParamW(
        ::GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(block.data()), nullptr,
        &DialogProc, 0));
}
