// The application's help route: "&Info" and F1 arrive here as the command
// ID_HELP; the help goes to the active dialog or message box.
#include "framework/Dialog.h"
#include "framework/Ids.h"
#include "framework/PlatformStrings.h"
#include "framework/WinApp.h"

void CWinApp::OnHelp() {
    unsigned context = m_dwPromptContext;
    if (context == HID_BASE_PROMPT + AFX_IDP_FAILED_TO_LAUNCH_HELP) {
        return; // no help on the message that help failed
    }
    if (context == 0) {
        const CDialog* active = CDialog::ActiveModal();
        if (active == nullptr) {
            return;
        }
        context = HID_BASE_RESOURCE + active->m_nIDHelp;
    }
    WinHelp(context, HELP_CONTEXT);
}
