// The command line program on Windows: a console program with a message
// loop, which WinHTTP's answers are posted to; its arguments in UTF-16
// (wmain), so that names with umlauts work; Ctrl+C, Ctrl+Break and the
// console's closing end it with nothing left behind; standard error through
// the console in UTF-16, or as UTF-8 bytes where it is redirected.
#include "cli/CommandHost.h"
#include "cli/ListCommand.h"
#include "system/win32/WideText.h"
#include "system/win32/WindowsApi.h"

#include <atomic>
#include <deque>
#include <string>

namespace {

// Thread messages of the loop: work waits, or the console asks to stop.
constexpr UINT kWork = WM_APP + 10;
constexpr UINT kStop = WM_APP + 11;

DWORD g_mainThread = 0;
HANDLE g_stopped = nullptr; // set once the command ended after a stop

BOOL WINAPI OnConsoleEvent(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) {
        return FALSE;
    }
    ::PostThreadMessageW(g_mainThread, kStop, 0, 0);
    // The process ends when a closing console's handler returns: the loop
    // first removes what the command wrote.
    ::WaitForSingleObject(g_stopped, 5000);
    return TRUE;
}

class ConsoleHost final : public CCommandHost {
public:
    void Later(std::function<void()> work) override {
        m_work.push_back(std::move(work));
        ::PostThreadMessageW(g_mainThread, kWork, 0, 0);
    }
    void Quit(int code) override { ::PostQuitMessage(code); }
    void Say(const CString& line) override { Write(line + "\n"); }
    void Progress(const CString& line) override {
        if (m_console && (!line.empty() || m_shown)) {
            Write("\r" + line +
                  CString(std::max<std::size_t>(m_width, line.size()) - line.size(), ' ') + "\r");
            m_width = line.size();
            m_shown = !line.empty();
        }
    }
    void Print(const CString& text) override {
        const std::wstring wide = Widen(text);
        DWORD written = 0;
        const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
        DWORD mode = 0;
        if (::GetConsoleMode(out, &mode)) {
            ::WriteConsoleW(out, wide.c_str(), static_cast<DWORD>(wide.size()), &written, nullptr);
        } else {
            ::WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        }
    }
    void RunWork() {
        while (!m_work.empty()) {
            const std::function<void()> work = std::move(m_work.front());
            m_work.pop_front();
            work();
        }
    }

private:
    void Write(const CString& text) {
        DWORD written = 0;
        if (m_console) {
            const std::wstring wide = Widen(text);
            ::WriteConsoleW(m_error, wide.c_str(), static_cast<DWORD>(wide.size()), &written,
                            nullptr);
        } else {
            ::WriteFile(m_error, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        }
    }

    HANDLE m_error = ::GetStdHandle(STD_ERROR_HANDLE);
    bool m_console = [this] {
        DWORD mode = 0;
        return ::GetConsoleMode(m_error, &mode) != FALSE;
    }();
    bool m_shown = false;
    std::size_t m_width = 0;
    std::deque<std::function<void()>> m_work;
};

} // namespace

int wmain(int argc, wchar_t** argv) {
    g_mainThread = ::GetCurrentThreadId();
    g_stopped = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    MSG message{};
    ::PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE); // the thread's queue
    std::vector<CString> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(Narrow(argv[i]));
    }
    ConsoleHost host;
    CListCommand command(arguments, host);
    ::SetConsoleCtrlHandler(&OnConsoleEvent, TRUE);
    host.Later([&command] { command.Start(); });
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.hwnd == nullptr && message.message == kWork) {
            host.RunWork();
        } else if (message.hwnd == nullptr && message.message == kStop) {
            command.Interrupt();
        } else {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    ::SetEvent(g_stopped);
    return static_cast<int>(message.wParam);
}
