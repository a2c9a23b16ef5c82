// The window system on Windows: dialogs by the dialog manager, the system's
// message box and HTML Help.
#include "window/win32/WindowSystem.h"

#include "framework/Dialog.h"
#include "framework/HelpPlacement.h"
#include "framework/Ids.h"
#include "framework/WinApp.h"
#include "system/win32/WideText.h"
#include "window/win32/DialogWindow.h"

#include <commdlg.h>
#include <htmlhelp.h>

#include <algorithm>
#include <cwchar>
#include <optional>
#include <string>

namespace {

// F1 in the box: help at the context of the message being shown.
void CALLBACK OnMessageBoxHelp(LPHELPINFO /*help*/) {
    AfxGetApp()->OnHelp();
}

// The window of a dialog in its modal run, or null.
HWND HandleOf(const CDialog* dialog) {
    const auto* window =
        dialog != nullptr ? dynamic_cast<const CWin32DialogWindow*>(dialog->Window()) : nullptr;
    return window != nullptr ? window->Handle() : nullptr;
}

int ShowMessageBox(const CString& caption, const CString& text, unsigned type) {
    const CDialog* active = CDialog::ActiveModal();
    const std::wstring wideText = Widen(text);
    const std::wstring wideCaption = Widen(caption);
    MSGBOXPARAMSW box{};
    box.cbSize = sizeof box;
    box.hwndOwner = HandleOf(active);
    box.hInstance = ::GetModuleHandleW(nullptr);
    box.lpszText = wideText.c_str();
    box.lpszCaption = wideCaption.c_str();
    box.dwStyle = type;
    box.dwContextHelpId = AfxGetApp()->m_dwPromptContext;
    box.lpfnMsgBoxCallback = &OnMessageBoxHelp;
    return ::MessageBoxIndirectW(&box);
}

// Help on Windows: HTML Help, the successor of the help viewer the program
// was designed for. The help file is compiled from the same German text;
// each context number is an anchor in its page.

// HTML Help's engine is loaded on the first request: loading it with the
// program would cost every start for a window that most runs never open.
using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);

HtmlHelpFunction g_htmlHelp = nullptr; // set once the engine is loaded

HtmlHelpFunction LoadHtmlHelp() {
    if (g_htmlHelp == nullptr) {
        if (const HMODULE library = ::LoadLibraryW(L"hhctrl.ocx")) {
            g_htmlHelp = reinterpret_cast<HtmlHelpFunction>(
                reinterpret_cast<void*>(::GetProcAddress(library, "HtmlHelpW")));
        }
    }
    return g_htmlHelp;
}

HWND g_helpWindow = nullptr; // the window HTML Help opened last

HWND MainWindow() {
    return HandleOf(dynamic_cast<const CDialog*>(AfxGetApp()->m_pMainWnd));
}

ScreenRect ToScreenRect(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// A new help window goes beside the dialog.
void PlaceBeside(HWND help, HWND dialog) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    RECT dialogRect{};
    RECT helpRect{};
    if (!::GetMonitorInfoW(::MonitorFromWindow(dialog, MONITOR_DEFAULTTOPRIMARY), &monitor) ||
        !::GetWindowRect(dialog, &dialogRect) || !::GetWindowRect(help, &helpRect)) {
        return;
    }
    const ScreenRect place =
        HelpBesideDialog(ToScreenRect(dialogRect), ToScreenRect(monitor.rcWork),
                         helpRect.right - helpRect.left, helpRect.bottom - helpRect.top);
    ::SetWindowPos(help, nullptr, place.left, place.top, place.Width(), place.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

// The dialog's icons, which are the program's.
void GiveDialogsIcon(HWND help, HWND dialog) {
    for (const WPARAM size : {ICON_BIG, ICON_SMALL}) {
        ::SendMessageW(help, WM_SETICON, size, ::SendMessageW(dialog, WM_GETICON, size, 0));
    }
}

bool ShowHelp(const CString& helpFile, unsigned command, unsigned context) {
    if (command == HELP_QUIT) {
        if (g_htmlHelp != nullptr) { // no help was opened without the engine
            g_htmlHelp(nullptr, nullptr, HH_CLOSE_ALL, 0);
        }
        return true;
    }
    const std::wstring file = Widen(helpFile);
    if (::GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES ||
        LoadHtmlHelp() == nullptr) {
        return false;
    }
    const std::wstring topic = file + L"::/Ruvalo.html#" + std::to_wstring(context);
    // A window closed meanwhile may leave its handle to the next one: a
    // help window is new when none was open before the call.
    const bool wasOpen = g_helpWindow != nullptr && ::IsWindow(g_helpWindow);
    // Without an owner: an owned window would stay above the dialog, which
    // the user could then not see while reading.
    const HWND help = g_htmlHelp(nullptr, topic.c_str(), HH_DISPLAY_TOPIC, 0);
    if (help == nullptr) {
        return false;
    }
    if (!wasOpen || help != g_helpWindow) {
        g_helpWindow = help;
        if (const HWND dialog = MainWindow()) {
            GiveDialogsIcon(help, dialog);
            PlaceBeside(help, dialog);
        }
    }
    ::SetForegroundWindow(help);
    return true;
}

// The common dialogs' library is loaded with the first file dialog: a start
// maps no library of its own for it.
using FileDialogFunction = BOOL(WINAPI*)(LPOPENFILENAMEW);

FileDialogFunction LoadFileDialog(FileQuestion::Kind kind) {
    static const HMODULE library = ::LoadLibraryW(L"comdlg32.dll");
    return library == nullptr
               ? nullptr
               : reinterpret_cast<FileDialogFunction>(reinterpret_cast<void*>(::GetProcAddress(
                     library,
                     kind == FileQuestion::Kind::Open ? "GetOpenFileNameW" : "GetSaveFileNameW")));
}

// The system's file dialog over the dialog; Save asks before it replaces a
// file. The filter lists *.csv and *.txt.
std::optional<CString> ChooseFileOnWindows(CDialog& owner, const FileQuestion& question) {
    const FileDialogFunction dialog = LoadFileDialog(question.kind);
    if (dialog == nullptr) {
        return std::nullopt;
    }
    std::wstring file = Widen(question.proposed);
    file.resize(std::max<std::size_t>(file.size() + 1, 32768), L'\0');
    const std::wstring caption = Widen(question.caption);
    std::wstring filter = Widen(question.filesName) + L" (*.csv, *.txt)";
    filter += L'\0';
    filter += L"*.csv;*.txt";
    filter += L'\0';
    OPENFILENAMEW choice{};
    choice.lStructSize = sizeof choice;
    choice.hwndOwner = HandleOf(&owner);
    choice.lpstrFilter = filter.c_str(); // ends in two zeros: its own and the string's
    choice.lpstrFile = file.data();
    choice.nMaxFile = static_cast<DWORD>(file.size());
    choice.lpstrTitle = caption.c_str();
    choice.Flags =
        OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
        (question.kind == FileQuestion::Kind::Open ? OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST
                                                   : OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST);
    if (!dialog(&choice)) {
        return std::nullopt;
    }
    file.resize(std::wcslen(file.c_str()));
    return Narrow(file);
}

class WindowSystemOnWindows final : public CWindowSystem {
public:
    bool RunDialog(CDialog& dialog, const DialogTemplate& dialogTemplate,
                   CDialog* ownerDialog) override {
        CWin32DialogWindow window(dialog, dialogTemplate);
        return window.Run(HandleOf(ownerDialog)) != -1;
    }
    int MessageBox(const CString& caption, const CString& text, unsigned type) override {
        return ShowMessageBox(caption, text, type);
    }
    bool Help(const CString& helpFile, unsigned command, unsigned context) override {
        return ShowHelp(helpFile, command, context);
    }
    const char* HelpExtension() const override { return ".chm"; }
    std::optional<CString> ChooseFile(CDialog& owner, const FileQuestion& question) override {
        return ChooseFileOnWindows(owner, question);
    }
};

} // namespace

CWindowSystem& Win32WindowSystem() {
    static WindowSystemOnWindows system;
    return system;
}
