// Help on Windows: HTML Help, the successor of the help viewer the program
// was designed for. The help file is compiled from the same German text;
// each context number is an anchor in its page.
#include "platform/Help.h"

#include "platform/Dialog.h"
#include "platform/Ids.h"
#include "platform/WinApp.h"
#include "platform/win32/DialogWindow.h"
#include "platform/win32/WideText.h"

#include <htmlhelp.h>

#include <string>

namespace {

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

HWND MainWindow() {
    const auto* main = dynamic_cast<CDialog*>(AfxGetApp()->m_pMainWnd);
    return main != nullptr && main->Window() != nullptr ? main->Window()->Handle() : nullptr;
}

} // namespace

bool ShowToolkitHelp(const CString& helpFile, unsigned command, unsigned context) {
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
    return g_htmlHelp(MainWindow(), topic.c_str(), HH_DISPLAY_TOPIC, 0) != nullptr;
}
