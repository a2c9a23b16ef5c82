// The toolkit-independent part of CDialog: exchange, message routing and the
// default handlers. The window itself is in the toolkit's part.
#include "framework/Dialog.h"

#include "framework/DataExchange.h"
#include "framework/DialogTemplate.h"
#include "framework/DialogWindow.h"
#include "framework/Ids.h"
#include "framework/Resources.h"
#include "framework/WinApp.h"
#include "framework/WindowSystem.h"

#include <utility>

namespace {

CDialog* g_activeModal = nullptr; // the innermost dialog in its modal run

// Raised by CDataExchange::Fail to leave DoDataExchange at the failing field.
struct ExchangeFailed {};

// Whatever happens, the flag is cleared again.
class ExchangeScope {
public:
    explicit ExchangeScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ExchangeScope(const ExchangeScope&) = delete;
    ExchangeScope& operator=(const ExchangeScope&) = delete;
    ~ExchangeScope() { m_flag = false; }

private:
    bool& m_flag;
};

} // namespace

bool CDialog::UpdateData(bool bSaveAndValidate) {
    ExchangeScope scope(m_bExchanging);
    CDataExchange exchange(this, bSaveAndValidate);
    try {
        DoDataExchange(&exchange);
    } catch (const ExchangeFailed&) {
        return false;
    }
    return true;
}

void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_idLastControl != 0) {
        m_pDlgWnd->GotoDlgCtrl(m_idLastControl);
    }
    throw ExchangeFailed{};
}

void CDialog::DoDataExchange(CDataExchange* /*pDX*/) {}

// The first push; the help button shows only when someone handles its command.
bool CDialog::OnInitDialog() {
    UpdateData(false);
    ShowControl(ID_HELP, AfxGetApp()->OnCmdMsg(ID_HELP, false));
    return true;
}

void CDialog::OnOK() {
    if (UpdateData(true)) {
        EndDialog(IDOK);
    }
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

const MessageMap* CDialog::GetMessageMap() const {
    static const MessageMap map{nullptr, {}};
    return &map;
}

void CDialog::WinHelp(unsigned dwData, unsigned nCmd) {
    AfxGetApp()->WinHelp(dwData, nCmd);
}

CMenu* CDialog::GetSystemMenu(bool bRevert) {
    return bRevert ? nullptr : &m_systemMenu;
}

const MessageMapEntry* CDialog::FindEntry(Message message, int controlId) const {
    for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base) {
        for (const MessageMapEntry& entry : map->entries) {
            if (entry.message == message && entry.controlId == controlId) {
                return &entry;
            }
        }
    }
    return nullptr;
}

// A button's command goes to the dialog's map, then to the default handlers
// of "OK" and Cancel, then to the application.
void CDialog::RouteCommand(int nID) {
    if (m_bExchanging) {
        return;
    }
    if (const MessageMapEntry* entry = FindEntry(Message::Clicked, nID)) {
        (this->*entry->onEvent)();
    } else if (nID == IDOK) {
        OnOK();
    } else if (nID == IDCANCEL) {
        OnCancel();
    } else {
        AfxGetApp()->OnCmdMsg(nID, true);
    }
}

// Notifications reach only the dialog's own map, and none while the dialog
// itself exchanges data with its controls.
void CDialog::RouteNotification(Message message, int nID) {
    if (m_bExchanging) {
        return;
    }
    if (const MessageMapEntry* entry = FindEntry(message, nID)) {
        (this->*entry->onEvent)();
    }
}

void CDialog::RouteSysCommand(unsigned nID, std::intptr_t lParam) {
    if (const MessageMapEntry* entry = FindEntry(Message::SysCommand, 0)) {
        (this->*entry->onSysCommand)(nID, lParam);
    } else {
        OnSysCommand(nID, lParam);
    }
}

void CDialog::RouteDestroy() {
    if (const MessageMapEntry* entry = FindEntry(Message::Destroy, 0)) {
        (this->*entry->onEvent)();
    }
}

// Without an owner of its own a dialog belongs to the main window.
CDialog* CDialog::OwnerDialog() const {
    CWnd* owner = m_pParentWnd != nullptr
                      ? m_pParentWnd
                      : (AfxGetApp() != nullptr ? AfxGetApp()->m_pMainWnd : nullptr);
    return owner != this ? dynamic_cast<CDialog*>(owner) : nullptr;
}

std::vector<int> CDialog::RadioButtonGroup(int nIDFirst) const {
    std::vector<int> ids;
    bool inGroup = false;
    for (const ControlTemplate& control : FindDialogTemplate(m_nIDTemplate)->controls) {
        if (inGroup && control.group) {
            break;
        }
        inGroup = inGroup || control.id == nIDFirst;
        if (inGroup && control.kind == ControlKind::AutoRadio) {
            ids.push_back(control.id);
        }
    }
    return ids;
}

CDialog* CDialog::ActiveModal() {
    return g_activeModal;
}

CDialog::CDialog(unsigned nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() = default;

// Around the window system's modal run, on every system alike: this dialog
// is the active one from before OnInitDialog to after its window went; then
// the outer one is again, and the application's main-window pointer lets go
// of this dialog.
int CDialog::DoModal() {
    const DialogTemplate* dialogTemplate = FindDialogTemplate(m_nIDTemplate);
    if (dialogTemplate == nullptr) {
        return -1;
    }
    m_nModalResult = -1;
    CDialog* const outerModal = std::exchange(g_activeModal, this);
    const bool ran = WindowSystem().RunDialog(*this, *dialogTemplate, OwnerDialog());
    g_activeModal = outerModal;
    if (AfxGetApp() != nullptr && AfxGetApp()->m_pMainWnd == this) {
        AfxGetApp()->m_pMainWnd = nullptr; // the main window is gone
    }
    return ran ? m_nModalResult : -1;
}

// The controls, through the window of the modal run.

void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    if (m_window != nullptr) {
        m_window->End(nResult);
    }
}

CString CDialog::GetDlgItemText(int nID) const {
    return m_window->ControlText(nID);
}

void CDialog::SetDlgItemText(int nID, const CString& text) {
    m_window->SetControlText(nID, text);
}

void CDialog::LimitText(int nID, int nChars) {
    m_window->LimitText(nID, nChars);
}

bool CDialog::IsDlgButtonChecked(int nID) const {
    return m_window->IsChecked(nID);
}

void CDialog::CheckDlgButton(int nID, bool bChecked) {
    m_window->SetChecked(nID, bChecked);
}

void CDialog::GotoDlgCtrl(int nID) {
    m_window->Focus(nID);
}

void CDialog::ShowControl(int nID, bool bShow) {
    m_window->ShowControl(nID, bShow);
}

void CDialog::EnableControl(int nID, bool bEnable) {
    m_window->EnableControl(nID, bEnable);
}

bool CDialog::CopyToClipboard(const CString& text) {
    return m_window->CopyText(text);
}

void CDialog::SetTimer(int nIDEvent, std::chrono::milliseconds elapse) {
    m_window->SetTimer(nIDEvent, elapse);
}

void CDialog::KillTimer(int nIDEvent) {
    m_window->KillTimer(nIDEvent);
}

void CDialog::SetComboItems(int nID, const std::vector<CString>& items) {
    m_window->SetListItems(nID, items);
}

int CDialog::GetComboSelection(int nID) const {
    return m_window->ListSelection(nID);
}

void CDialog::SetComboSelection(int nID, int index) {
    m_window->SetListSelection(nID, index);
}

void CDialog::SetChart(int nID, ChartContent content) {
    m_window->SetChart(nID, std::move(content));
}

void CDialog::SetProgress(int nID, int permille) {
    m_window->SetProgress(nID, permille);
}

std::optional<CString> CDialog::ChooseFile(const FileQuestion& question) {
    return WindowSystem().ChooseFile(*this, question);
}

void CDialog::SetIcon(IconHandle hIcon, bool bBigIcon) {
    m_window->SetIcon(hIcon, bBigIcon);
}

void CDialog::OnSysCommand(unsigned /*nID*/, std::intptr_t /*lParam*/) {
    m_window->DefaultSysCommand();
}
