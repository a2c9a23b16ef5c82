// A dialog's window on the Windows API: the dialog manager runs the modal
// loop; its messages go through the dialog's message map.
#include "window/win32/DialogWindow.h"

#include "framework/Dialog.h"
#include "framework/Ids.h"
#include "framework/WinApp.h"
#include "system/win32/WideText.h"
#include "window/win32/Chart.h"
#include "window/win32/DialogTemplateBuilder.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>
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

CWin32DialogWindow::CWin32DialogWindow(CDialog& dialog, const DialogTemplate& dialogTemplate)
    : CDialogWindow(dialog), m_template(dialogTemplate) {}

// A template with a chart needs its window class; the others (the start's
// main dialog) do not register it.
INT_PTR CWin32DialogWindow::Run(HWND owner) {
    const auto has = [this](ControlKind kind) {
        return std::any_of(m_template.controls.begin(), m_template.controls.end(),
                           [kind](const ControlTemplate& control) { return control.kind == kind; });
    };
    if (has(ControlKind::Chart)) {
        RegisterChartClass();
    }
    // The common controls are loaded with the program; the start registers
    // only the standard classes.
    if (has(ControlKind::Progress)) {
        INITCOMMONCONTROLSEX progress{sizeof progress, ICC_PROGRESS_CLASS};
        ::InitCommonControlsEx(&progress);
    }
    const std::vector<DWORD> block = BuildDialogTemplate(m_template);
    return ::DialogBoxIndirectParamW(
        ::GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(block.data()), owner,
        &CWin32DialogWindow::DialogProc, reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK CWin32DialogWindow::DialogProc(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrW(window, DWLP_USER, lParam);
        auto* self = reinterpret_cast<CWin32DialogWindow*>(lParam);
        self->m_hWnd = window;
        return self->OnInitDialog();
    }
    auto* self = reinterpret_cast<CWin32DialogWindow*>(::GetWindowLongPtrW(window, DWLP_USER));
    return self != nullptr ? self->OnMessage(message, wParam, lParam) : FALSE;
}

BOOL CWin32DialogWindow::OnInitDialog() {
    // The dialog's window-level commands go into the real system menu.
    const HMENU systemMenu = ::GetSystemMenu(m_hWnd, FALSE);
    Dialog().GetSystemMenu(false)->SetMirror([systemMenu](const CMenu::Item& item) {
        return ::AppendMenuW(systemMenu, item.flags, item.id,
                             (item.flags & MF_SEPARATOR) ? nullptr : Widen(item.text).c_str()) !=
               FALSE;
    });
    CenterAsTemplateSays();
    // TRUE: the dialog manager gives the focus to the first control in tab order.
    return InitDialog() ? TRUE : FALSE;
}

bool CWin32DialogWindow::IsList(int id) const {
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
bool CWin32DialogWindow::OnCommand(int id, WORD code) {
    if (IsList(id)) {
        switch (code) {
        case CBN_SELCHANGE:
            Notify(Message::SelChange, id);
            return true;
        case CBN_EDITCHANGE:
            Notify(Message::EditChange, id);
            return true;
        case CBN_KILLFOCUS:
            Notify(Message::KillFocus, id);
            return true;
        default:
            return false;
        }
    }
    switch (code) {
    case BN_CLICKED:
        Command(id);
        return true;
    case EN_CHANGE:
        Notify(Message::EditChange, id);
        return true;
    case EN_KILLFOCUS:
        Notify(Message::KillFocus, id);
        return true;
    default:
        return false;
    }
}

INT_PTR CWin32DialogWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        return OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_SYSCOMMAND:
        m_bDefaultSysCommand = false;
        SysCommand(static_cast<unsigned>(wParam), lParam);
        return m_bDefaultSysCommand ? FALSE : TRUE;
    case WM_HELP: // F1; the system sends it for Shift+F1 and Ctrl+F1 too
        if (!IsModifierDown()) {
            Command(ID_HELP);
        }
        return TRUE;
    case WM_ENDSESSION:
        if (wParam != FALSE && AfxGetApp()->m_pMainWnd == &Dialog()) {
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
        Notify(Message::Timer, static_cast<int>(wParam));
        return TRUE;
    case WM_CONTEXTMENU:
        return ShowCommandMenu(lParam) ? TRUE : FALSE;
    case WM_QUERYDRAGICON: // answered by the dialog procedure's own result
        return reinterpret_cast<INT_PTR>(m_hIcon);
    case WM_DESTROY:
        Destroying();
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
bool CWin32DialogWindow::ShowCommandMenu(LPARAM position) {
    const std::vector<CMenu::Item> items = Dialog().GetSystemMenu(false)->ItemsOnTheirOwn();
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
        SysCommand(command, 0);
    }
    return true;
}

// The session may end as soon as every program has returned from
// WM_ENDSESSION, so the dialog ends within it as Escape ends it, and its
// window is destroyed at once: the closing writes happen before the return.
// Windows over it belong to it and go with it.
void CWin32DialogWindow::EndForTheSessionEnd() {
    Command(IDCANCEL);
    ::DestroyWindow(m_hWnd);
}

// The icon, centred in the minimised window's client area (truncating).
void CWin32DialogWindow::PaintMinimized() {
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
void CWin32DialogWindow::CenterAsTemplateSays() {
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

void CWin32DialogWindow::End(int result) {
    ::EndDialog(m_hWnd, result);
}

CString CWin32DialogWindow::ControlText(int id) const {
    const HWND control = Control(id);
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

// A list's field: selected whole, so that typing replaces it. An edit box
// of several lines ends its lines with CR LF.
void CWin32DialogWindow::SetControlText(int id, const CString& text) {
    std::wstring wide = Widen(text);
    if ((::GetWindowLongW(Control(id), GWL_STYLE) & ES_MULTILINE) != 0 && !IsList(id)) {
        std::wstring lines;
        for (std::size_t i = 0; i < wide.size(); ++i) {
            if (wide[i] == L'\n' && (i == 0 || wide[i - 1] != L'\r')) {
                lines += L'\r';
            }
            lines += wide[i];
        }
        wide = std::move(lines);
    }
    ::SetDlgItemTextW(m_hWnd, id, wide.c_str());
    if (IsList(id)) {
        ::SendDlgItemMessageW(m_hWnd, id, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    }
}

void CWin32DialogWindow::LimitText(int id, int characters) {
    ::SendDlgItemMessageW(m_hWnd, id, EM_LIMITTEXT, static_cast<WPARAM>(characters), 0);
}

bool CWin32DialogWindow::IsChecked(int id) const {
    return ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED;
}

void CWin32DialogWindow::SetChecked(int id, bool checked) {
    ::CheckDlgButton(m_hWnd, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

// The dialog manager selects an edit box's whole text when it gets the focus so.
void CWin32DialogWindow::Focus(int id) {
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Control(id)), TRUE);
}

void CWin32DialogWindow::ShowControl(int id, bool show) {
    if (const HWND control = Control(id)) {
        ::ShowWindow(control, show ? SW_SHOW : SW_HIDE);
    }
}

// The dialog manager leaves the focus on a control that gets disabled, where
// no key reaches it: it goes to the next control first.
void CWin32DialogWindow::EnableControl(int id, bool enable) {
    const HWND control = Control(id);
    if (control == nullptr) {
        return;
    }
    if (!enable && ::GetFocus() == control) {
        ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, FALSE);
    }
    ::EnableWindow(control, enable);
}

void CWin32DialogWindow::SetTimer(int id, std::chrono::milliseconds elapse) {
    ::SetTimer(m_hWnd, static_cast<UINT_PTR>(id), static_cast<UINT>(elapse.count()), nullptr);
}

void CWin32DialogWindow::KillTimer(int id) {
    ::KillTimer(m_hWnd, static_cast<UINT_PTR>(id));
}

namespace {

// Runs a change of the list that writes its field (emptying the list,
// choosing an entry) and gives the field back its text and selection: the
// user may be typing there. Setting the text tells the dialog nothing
// (CBN_EDITCHANGE follows the user's actions only).
template <typename Change> void KeepingTheField(HWND list, Change change) {
    const int length = ::GetWindowTextLengthW(list);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(list, text.data(), length + 1)));
    const LRESULT selection = ::SendMessageW(list, CB_GETEDITSEL, 0, 0);
    change();
    ::SetWindowTextW(list, text.c_str());
    ::SendMessageW(list, CB_SETEDITSEL, 0, static_cast<LPARAM>(selection));
}

// The width the opened list needs for its longest entry in the list's font,
// with the margins and the scroll bar; never narrower than the field.
int DroppedWidth(HWND list, const std::vector<std::wstring>& entries) {
    const HDC dc = ::GetDC(list);
    const HGDIOBJ font =
        ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(list, WM_GETFONT, 0, 0)));
    int widest = 0;
    for (const std::wstring& entry : entries) {
        SIZE size{};
        ::GetTextExtentPoint32W(dc, entry.c_str(), static_cast<int>(entry.size()), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, font);
    ::ReleaseDC(list, dc);
    RECT field{};
    ::GetWindowRect(list, &field);
    // The font's own width scales with the screen; the system's metrics are
    // of the system's dpi, which the dialogs run at.
    const int margins = 2 * metrics.tmAveCharWidth + 2 * ::GetSystemMetrics(SM_CXEDGE);
    return std::max(static_cast<int>(field.right - field.left),
                    widest + margins + ::GetSystemMetrics(SM_CXVSCROLL));
}

} // namespace

// The opened list is as wide as its longest entry; the field keeps its size.
void CWin32DialogWindow::SetListItems(int id, const std::vector<CString>& items) {
    const HWND list = Control(id);
    std::vector<std::wstring> entries;
    for (const CString& item : items) {
        entries.push_back(Widen(item));
    }
    KeepingTheField(list, [&] {
        ::SendMessageW(list, CB_RESETCONTENT, 0, 0);
        for (const std::wstring& entry : entries) {
            ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
        }
    });
    ::SendMessageW(list, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(DroppedWidth(list, entries)), 0);
}

int CWin32DialogWindow::ListSelection(int id) const {
    const LRESULT index = ::SendMessageW(Control(id), CB_GETCURSEL, 0, 0);
    return index == CB_ERR ? -1 : static_cast<int>(index);
}

// CB_SETCURSEL writes the entry into the field (and -1 empties it); the field
// keeps its own text. CB_SETCURSEL tells the dialog nothing either.
void CWin32DialogWindow::SetListSelection(int id, int index) {
    const HWND list = Control(id);
    KeepingTheField(list,
                    [&] { ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0); });
}

void CWin32DialogWindow::SetProgress(int id, int permille) {
    const HWND bar = Control(id);
    ::SendMessageW(bar, PBM_SETRANGE32, 0, 1000);
    ::SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(std::clamp(permille, 0, 1000)), 0);
}

void CWin32DialogWindow::SetChart(int id, ChartContent content) {
    if (const HWND chart = Control(id)) {
        SetChartContent(chart, std::move(content));
    }
}

// The system's icon of the resource, shared: it needs no destroying.
void CWin32DialogWindow::SetIcon(IconHandle icon, bool big) {
    const HICON loaded = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(icon.id));
    if (big || m_hIcon == nullptr) {
        m_hIcon = loaded;
    }
    ::SendMessageW(m_hWnd, WM_SETICON, big ? ICON_BIG : ICON_SMALL,
                   reinterpret_cast<LPARAM>(loaded));
}

// The dialog manager carries the command out (move, minimise, close).
// CF_UNICODETEXT in movable global memory, which the clipboard owns once
// SetClipboardData took it; another program may hold the clipboard open.
bool CWin32DialogWindow::CopyText(const CString& text) {
    const std::wstring wide = Widen(text);
    const SIZE_T bytes = (wide.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    void* const locked = memory != nullptr ? ::GlobalLock(memory) : nullptr;
    if (locked == nullptr) {
        ::GlobalFree(memory);
        return false;
    }
    std::memcpy(locked, wide.c_str(), bytes);
    ::GlobalUnlock(memory);
    bool placed = false;
    if (::OpenClipboard(m_hWnd)) {
        placed = ::EmptyClipboard() && ::SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        ::CloseClipboard();
    }
    if (!placed) {
        ::GlobalFree(memory);
    }
    return placed;
}

void CWin32DialogWindow::DefaultSysCommand() {
    m_bDefaultSysCommand = true;
}
