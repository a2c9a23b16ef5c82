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

HWND MainWindow() {
    const auto* main = dynamic_cast<CDialog*>(AfxGetApp()->m_pMainWnd);
    return main != nullptr && main->Window() != nullptr ? main->Window()->Handle() : nullptr;
}

} // namespace

bool ShowToolkitHelp(const CString& helpFile, unsigned command, unsigned context) {
    if (command == HELP_QUIT) {
        ::HtmlHelpW(nullptr, nullptr, HH_CLOSE_ALL, 0);
        return true;
    }
    const std::wstring file = Widen(helpFile);
    if (::GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES) {
        return false;
    }
    const std::wstring topic = file + L"::/Ruvalo.html#" + std::to_wstring(context);
    return ::HtmlHelpW(MainWindow(), topic.c_str(), HH_DISPLAY_TOPIC, 0) != nullptr;
}
