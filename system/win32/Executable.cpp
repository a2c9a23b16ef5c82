#include "system/Executable.h"

#include "system/win32/WideText.h"
#include "system/win32/WindowsApi.h"

#include <string>

// The module's full path, however long, without the ANSI code page.
CString ExecutablePath(const char* /*argv0*/) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return Narrow(path);
        }
        path.resize(path.size() * 2);
    }
}
