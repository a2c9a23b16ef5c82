/*
 * Shows a system message box that the active modal dialog's window owns, if there is one, and
 * sends F1 in the box to the application's help, using the application's current prompt context.
 */
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/WinApp.h"
#include "platform/win32/DialogWindow.h"
#include "platform/win32/WideText.h"

namespace {

// F1 in the box: help at the context of the message being shown.
void CALLBACK OnMessageBoxHelp(LPHELPINFO /*help*/) {
    AfxGetApp()->OnHelp();
}

} // namespace

int ShowToolkitMessageBox(const CString& caption, const CString& text, unsigned type) {
    const CDialog* active = CDialog::ActiveModal();
    const std::wstring wideText = Widen(text);
    const std::wstring wideCaption = Widen(caption);
    MSGBOXPARAMSW box{};
    box.cbSize = sizeof box;
    // With no active modal dialog, or one without a window, the box has no owner.
    box.hwndOwner =
        active != nullptr && active->Window() != nullptr ? active->Window()->Handle() : nullptr;
    box.hInstance = ::GetModuleHandleW(nullptr);
    box.lpszText = wideText.c_str();
    box.lpszCaption = wideCaption.c_str();
    box.dwStyle = type;
    // The context is read when the box is shown, so F1 gets the prompt context that is current at
    // that moment.
    box.dwContextHelpId = AfxGetApp()->m_dwPromptContext;
    box.lpfnMsgBoxCallback = &OnMessageBoxHelp;
    return ::MessageBoxIndirectW(&box);
}
