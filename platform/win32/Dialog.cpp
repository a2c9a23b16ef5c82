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

#include <windowsx.h>

#include <algorithm>
#include <string>
#include <utility>

namespace {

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
    CenterAsTemplateSays();
    // TRUE: the dialog manager gives the focus to the first control in tab order.
    return m_dialog.OnInitDialog() ? TRUE : FALSE;
}

bool CDialogWindow::IsList(int id) const {
    for (const ControlTemplate& control : m_template.controls) {
        if (control.id == id) {
            return control.kind == ControlKind::DropDown;
        }
    }
    return false;
}

// A list's choice, typing into its field and its losing the focus; a
// button's click (Enter arrives as the default button's, Escape as
// IDCANCEL's); an edit box's change and its losing the focus.
bool CDialogWindow::OnCommand(int id, WORD code) {
    if (IsList(id)) {
        switch (code) {
        case CBN_SELCHANGE:
            m_dialog.RouteNotification(Message::SelChange, id);
            return true;
        case CBN_EDITCHANGE:
            m_dialog.RouteNotification(Message::EditChange, id);
            return true;
        case CBN_KILLFOCUS:
            m_dialog.RouteNotification(Message::KillFocus, id);
            return true;
        default:
            return false;
        }
    }
    switch (code) {
    case BN_CLICKED:
        m_dialog.RouteCommand(id);
        return true;
    case EN_CHANGE:
        m_dialog.RouteNotification(Message::EditChange, id);
        return true;
    case EN_KILLFOCUS:
        m_dialog.RouteNotification(Message::KillFocus, id);
        return true;
    default:
        return false;
    }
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
    case WM_TIMER:
        m_dialog.RouteNotification(Message::Timer, static_cast<int>(wParam));
        return TRUE;
    case WM_CONTEXTMENU:
        return ShowCommandMenu(lParam) ? TRUE : FALSE;
    case WM_QUERYDRAGICON: // answered by the dialog procedure's own result
        return reinterpret_cast<INT_PTR>(m_hIcon);
    case WM_DESTROY:
        m_dialog.RouteDestroy();
        return FALSE;
    default:
        return FALSE;
    }
}

// The dialog's own window-level commands, from the system menu, also as a
// context menu: a right click on a free spot, Shift+F10 or the menu key
// outside an edit field (which keeps its own menu). Where a window manager
// takes Alt+Space for its own menu, this is the way to them. The position
// is the click's, or for a key (-1, -1) the focused control's corner.
bool CDialogWindow::ShowCommandMenu(LPARAM position) {
    const std::vector<CMenu::Item>& items = m_dialog.GetSystemMenu(false)->Items();
    if (items.empty()) {
        return false;
    }
    const HMENU menu = ::CreatePopupMenu();
    for (const CMenu::Item& item : items) {
        ::AppendMenuW(menu, item.flags, item.id,
                      (item.flags & MF_SEPARATOR) ? nullptr : Widen(item.text).c_str());
    }
    POINT at{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    if (at.x == -1 && at.y == -1) {
        RECT corner{};
        const HWND focus = ::GetFocus();
        ::GetWindowRect(focus != nullptr && ::IsChild(m_hWnd, focus) ? focus : m_hWnd, &corner);
        at = {corner.left, corner.top};
    }
    const UINT command = static_cast<UINT>(
        ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, at.x,
                         at.y, 0, m_hWnd, nullptr));
    ::DestroyMenu(menu);
    if (command != 0) {
        m_dialog.RouteSysCommand(command, 0);
    }
    return true;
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

// A list's field: selected whole, so that typing replaces it.
void CDialog::SetDlgItemText(int nID, const CString& text) {
    ::SetDlgItemTextW(m_window->Handle(), nID, Widen(text).c_str());
    if (m_window->IsList(nID)) {
        ::SendDlgItemMessageW(m_window->Handle(), nID, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    }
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

void CDialog::SetTimer(int nIDEvent, std::chrono::milliseconds elapse) {
    ::SetTimer(m_window->Handle(), static_cast<UINT_PTR>(nIDEvent),
               static_cast<UINT>(elapse.count()), nullptr);
}

void CDialog::KillTimer(int nIDEvent) {
    ::KillTimer(m_window->Handle(), static_cast<UINT_PTR>(nIDEvent));
}

// Emptying the list empties its field too: the field's text and selection
// are put back, the user may be typing there.
void CDialog::SetComboItems(int nID, const std::vector<CString>& items) {
    const HWND list = m_window->Control(nID);
    const CString text = GetDlgItemText(nID);
    const LRESULT selection = ::SendMessageW(list, CB_GETEDITSEL, 0, 0);
    ::SendMessageW(list, CB_RESETCONTENT, 0, 0);
    for (const CString& item : items) {
        ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(item).c_str()));
    }
    ::SetWindowTextW(list, Widen(text).c_str());
    ::SendMessageW(list, CB_SETEDITSEL, 0, static_cast<LPARAM>(selection));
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
