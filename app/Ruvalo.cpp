#include "app/Ruvalo.h"

#include "dialog/RuvaloDlg.h"
#include "framework/Ids.h"
#include "res/Resources.h"

CRuvaloApp::CRuvaloApp() {
    InstallResources(ProgramResources());
}

bool CRuvaloApp::InitInstance() {
    CRuvaloDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    // The window layer cleared the pointer with the window; should the window
    // never have been made, the dialog object still ends here.
    m_pMainWnd = nullptr;
    // No message loop follows: the program ends.
    return false;
}

bool CRuvaloApp::OnCmdMsg(int nID, bool bExecute) {
    if (nID == ID_HELP) {
        if (bExecute) {
            OnHelp();
        }
        return true;
    }
    return CWinApp::OnCmdMsg(nID, bExecute);
}
