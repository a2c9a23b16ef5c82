// CDialog's window on the Windows API: the dialog manager runs the modal
// loop; its messages go through the dialog's message map.
#include "framework/Dialog.h"

#include "framework/Ids.h"
#include "framework/Resources.h"
#include "framework/WinApp.h"
#include "platform/win32/Chart.h"
#include "platform/win32/DialogTemplateBuilder.h"
#include "platform/win32/DialogWindow.h"
#include "platform/win32/WideText.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <utility>

namespace {

// Typing the start of an entry selects it: the letters typed into one list
// within a second of each other count as one text (the list alone would
// take only the first letter); a letter that no entry continues starts a
// new text. The dialog hears it as the user's choice.
LRESULT CALLBACK TypeAheadProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                               UINT_PTR /*id*/, DWORD_PTR /*data*/) {
    static std::wstring typed;
    static HWND typedInto = nullptr;
    static LONG lastTime = 0;
    if (message != WM_CHAR || wParam < L' ') {
        return ::DefSubclassProc(list, message, wParam, lParam);
    }
    const LONG now = ::GetMessageTime();
    if (list != typedInto || now - lastTime > 1000) {
        typed.clear();
    }
    typedInto = list;
    lastTime = now;
    typed += static_cast<wchar_t>(wParam);
    const auto find = [list](const std::wstring& text) {
        return ::SendMessageW(list, CB_FINDSTRING, static_cast<WPARAM>(-1),
                              reinterpret_cast<LPARAM>(text.c_str()));
    };
    LRESULT found = find(typed);
    if (found == CB_ERR && typed.size() > 1) {
        typed = static_cast<wchar_t>(wParam);
        found = find(typed);
    }
    if (found != CB_ERR && found != ::SendMessageW(list, CB_GETCURSEL, 0, 0)) {
        ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
        ::SendMessageW(::GetParent(list), WM_COMMAND,
                       MAKEWPARAM(::GetDlgCtrlID(list), CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(list));
    }
    return 0;
}

bool IsModifierDown() {
    return ::GetKeyState(VK_SHIFT) < 0 || ::GetKeyState(VK_CONTROL) < 0 ||
           ::GetKeyState(VK_MENU) < 0;
}

RECT WorkAreaOf(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

} // namespace

CDialogWindow::CDialogWindow(CDialog& dialog, const DialogTemplate& dialogTemplate)
    : m_dialog(dialog), m_template(dialogTemplate) {}

// A template with a chart needs its window class; the others (the start's
// main dialog) do not register it.
INT_PTR CDialogWindow::Run(HWND owner) {
    if (std::any_of(
            m_template.controls.begin(), m_template.controls.end(),
            [](const ControlTemplate& control) { return control.kind == ControlKind::Chart; })) {
        RegisterChartClass();
    }
    const std::vector<DWORD> block = BuildDialogTemplate(m_template);
    return ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr),
                                     reinterpret_cast<LPCDLGTEMPLATEW>(block.data()), owner,
                                     &CDialogWindow::DialogProc, reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK CDialogWindow::DialogProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrW(window, DWLP_USER, lParam);
        auto* self = reinterpret_cast<CDialogWindow*>(lParam);
        self->m_hWnd = window;
        return self->OnInitDialog();
    }
    auto* self = reinterpret_cast<CDialogWindow*>(::GetWindowLongPtrW(window, DWLP_USER));
    return self != nullptr ? self->OnMessage(message, wParam, lParam) : FALSE;
}

BOOL CDialogWindow::OnInitDialog() {
    // The dialog's window-level commands go into the real system menu.
    const HMENU systemMenu = ::GetSystemMenu(m_hWnd, FALSE);
    m_dialog.m_systemMenu.SetMirror([systemMenu](const CMenu::Item& item) {
        return ::AppendMenuW(systemMenu, item.flags, item.id,
                             (item.flags & MF_SEPARATOR) ? nullptr : Widen(item.text).c_str()) !=
               FALSE;
    });
    for (const ControlTemplate& control : m_template.controls) {
        if (control.kind == ControlKind::DropDownList) {
            ::SetWindowSubclass(Control(control.id), TypeAheadProc, 0, 0);
        }
    }
    CenterAsTemplateSays();
    // TRUE: the dialog manager gives the focus to the first control in tab order.
    return m_dialog.OnInitDialog() ? TRUE : FALSE;
}

bool CDialogWindow::IsList(int id) const {
    for (const ControlTemplate& control : m_template.controls) {
        if (control.id == id) {
            return control.kind == ControlKind::DropDownList;
        }
    }
    return false;
}

// A list's choice, a button's click (Enter arrives as the default button's,
// Escape as IDCANCEL's), an edit box's change.
bool CDialogWindow::OnCommand(int id, WORD code) {
    if (IsList(id)) {
        if (code == CBN_SELCHANGE) {
            m_dialog.RouteNotification(Message::SelChange, id);
            return true;
        }
        return false;
    }
    if (code == BN_CLICKED) {
        m_dialog.RouteCommand(id);
        return true;
    }
    if (code == EN_CHANGE) {
        m_dialog.RouteNotification(Message::EditChange, id);
        return true;
    }
    return false;
}

INT_PTR CDialogWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        return OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_SYSCOMMAND:
        m_bDefaultSysCommand = false;
        m_dialog.RouteSysCommand(static_cast<unsigned>(wParam), lParam);
        return m_bDefaultSysCommand ? FALSE : TRUE;
    case WM_HELP: // F1; the system sends it for Shift+F1 and Ctrl+F1 too
        if (!IsModifierDown()) {
            m_dialog.RouteCommand(ID_HELP);
        }
        return TRUE;
    case WM_ENDSESSION:
        if (wParam != FALSE && AfxGetApp()->m_pMainWnd == &m_dialog) {
            EndForTheSessionEnd();
        }
        return FALSE;
    case WM_PAINT:
        if (::IsIconic(m_hWnd)) {
            PaintMinimized();
            return TRUE;
        }
        return FALSE;
    case WM_QUERYDRAGICON: // answered by the dialog procedure's own result
        return reinterpret_cast<INT_PTR>(m_hIcon);
    case WM_DESTROY:
        m_dialog.RouteDestroy();
        return FALSE;
    default:
        return FALSE;
    }
}

// The session may end as soon as every program has returned from
// WM_ENDSESSION, so the dialog ends within it as Escape ends it, and its
// window is destroyed at once: the closing writes happen before the return.
// Windows over it belong to it and go with it.
void CDialogWindow::EndForTheSessionEnd() {
    m_dialog.RouteCommand(IDCANCEL);
    ::DestroyWindow(m_hWnd);
}

// The icon, centred in the minimised window's client area (truncating).
void CDialogWindow::PaintMinimized() {
    PAINTSTRUCT paint{};
    const HDC dc = ::BeginPaint(m_hWnd, &paint);
    ::SendMessageW(m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    const int iconWidth = ::GetSystemMetrics(SM_CXICON);
    const int iconHeight = ::GetSystemMetrics(SM_CYICON);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const int x = (client.right - client.left - iconWidth + 1) / 2;
    const int y = (client.bottom - client.top - iconHeight + 1) / 2;
    ::DrawIcon(dc, x, y, m_hIcon);
    ::EndPaint(m_hWnd, &paint);
}

// Placed at 0,0 without a centring flag: centred on the work area (the main
// dialog) or over the owner, unless the owner is hidden or minimised.
void CDialogWindow::CenterAsTemplateSays() {
    const HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    RECT area = WorkAreaOf(m_hWnd);
    if (!m_template.centerOnScreen && owner != nullptr && ::IsWindowVisible(owner) &&
        !::IsIconic(owner)) {
        ::GetWindowRect(owner, &area);
    }
    RECT frame{};
    ::GetWindowRect(m_hWnd, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    ::SetWindowPos(m_hWnd, nullptr, area.left + (area.right - area.left - width) / 2,
                   area.top + (area.bottom - area.top - height) / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The dialog manager's modal run: OnInitDialog comes with WM_INITDIALOG,
// before the window shows; RouteDestroy with WM_DESTROY.
bool CDialog::RunWindow(const DialogTemplate& dialogTemplate, CDialog* ownerDialog) {
    const HWND ownerWindow = ownerDialog != nullptr && ownerDialog->Window() != nullptr
                                 ? ownerDialog->Window()->Handle()
                                 : nullptr;
    CDialogWindow window(*this, dialogTemplate);
    m_window = &window;
    const INT_PTR result = window.Run(ownerWindow);
    m_window = nullptr;
    return result != -1;
}

void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    if (m_window) {
        ::EndDialog(m_window->Handle(), nResult);
    }
}

CString CDialog::GetDlgItemText(int nID) const {
    const HWND control = m_window->Control(nID);
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

void CDialog::SetDlgItemText(int nID, const CString& text) {
    ::SetDlgItemTextW(m_window->Handle(), nID, Widen(text).c_str());
}

void CDialog::LimitText(int nID, int nChars) {
    ::SendDlgItemMessageW(m_window->Handle(), nID, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
}

bool CDialog::IsDlgButtonChecked(int nID) const {
    return ::IsDlgButtonChecked(m_window->Handle(), nID) == BST_CHECKED;
}

void CDialog::CheckDlgButton(int nID, bool bChecked) {
    ::CheckDlgButton(m_window->Handle(), nID, bChecked ? BST_CHECKED : BST_UNCHECKED);
}

// The dialog manager selects an edit box's whole text when it gets the focus so.
void CDialog::GotoDlgCtrl(int nID) {
    ::SendMessageW(m_window->Handle(), WM_NEXTDLGCTL,
                   reinterpret_cast<WPARAM>(m_window->Control(nID)), TRUE);
}

void CDialog::ShowControl(int nID, bool bShow) {
    if (const HWND control = m_window->Control(nID)) {
        ::ShowWindow(control, bShow ? SW_SHOW : SW_HIDE);
    }
}

void CDialog::SetComboItems(int nID, const std::vector<CString>& items) {
    const HWND list = m_window->Control(nID);
    ::SendMessageW(list, CB_RESETCONTENT, 0, 0);
    for (const CString& item : items) {
        ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(item).c_str()));
    }
}

int CDialog::GetComboSelection(int nID) const {
    const LRESULT index = ::SendMessageW(m_window->Control(nID), CB_GETCURSEL, 0, 0);
    return index == CB_ERR ? -1 : static_cast<int>(index);
}

void CDialog::SetComboSelection(int nID, int index) {
    ::SendMessageW(m_window->Control(nID), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void CDialog::SetChart(int nID, ChartContent content) {
    if (const HWND chart = m_window->Control(nID)) {
        SetChartContent(chart, std::move(content));
    }
}

// The system's icon of the resource, shared: it needs no destroying.
void CDialog::SetIcon(IconHandle hIcon, bool bBigIcon) {
    const HICON icon = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(hIcon.id));
    m_window->SetIcon(icon);
    ::SendMessageW(m_window->Handle(), WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL,
                   reinterpret_cast<LPARAM>(icon));
}

void CDialog::OnSysCommand(unsigned /*nID*/, std::intptr_t /*lParam*/) {
    m_window->LeaveSysCommandToTheSystem();
}
