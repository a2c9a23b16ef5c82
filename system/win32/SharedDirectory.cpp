// Where the settings live on Windows: one folder for all users under
// %ProgramData%, in which every user may create and replace files.
#include "system/SharedDirectory.h"

#include "system/Files.h"
#include "system/win32/AdoptedSettings.h"

#include "system/win32/WideText.h"
#include "system/win32/WindowsApi.h"

#include <shlobj.h>

#include <string>

namespace {

// The folder that the system's profile list names for data of all users:
// the documented value behind FOLDERID_ProgramData, read from the registry,
// which an administrator controls. Asked for as REG_SZ, RegGetValueW expands
// the REG_EXPAND_SZ value (asking for REG_EXPAND_SZ would fail unexpanded).
std::wstring ProgramDataFromProfileList() {
    wchar_t path[MAX_PATH] = {};
    DWORD size = sizeof path;
    if (::RegGetValueW(HKEY_LOCAL_MACHINE,
                       L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList",
                       L"ProgramData", RRF_RT_REG_SZ, nullptr, path, &size) != ERROR_SUCCESS) {
        return {};
    }
    return path;
}

// The shell's folder call, where the profile list has no value: it needs the
// shell's libraries, which are loaded only then (they cost start-up time).
std::wstring ProgramDataFromShell() {
    const HMODULE shell = ::LoadLibraryW(L"shell32.dll");
    if (shell == nullptr) {
        return {};
    }
    using GetFolderPath = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPWSTR);
    const auto getFolderPath = reinterpret_cast<GetFolderPath>(
        reinterpret_cast<void*>(::GetProcAddress(shell, "SHGetFolderPathW")));
    wchar_t path[MAX_PATH] = {};
    const bool found =
        getFolderPath != nullptr &&
        SUCCEEDED(getFolderPath(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path));
    ::FreeLibrary(shell);
    return found ? path : std::wstring();
}

} // namespace

// Asked once: the folder does not move while the program runs.
CString SettingsDirectory() {
    static const CString directory = [] {
        std::wstring programData = ProgramDataFromProfileList();
        if (programData.empty()) {
            programData = ProgramDataFromShell();
        }
        return programData.empty() ? CString() : Narrow(programData) + "\\Ruvalo";
    }();
    return directory;
}

void AdoptSettingsFromWindowsDirectory(const CString& fileName) {
    wchar_t windowsDirectory[MAX_PATH] = {};
    const UINT length = ::GetWindowsDirectoryW(windowsDirectory, MAX_PATH);
    const CString directory = SettingsDirectory();
    if (length == 0 || length >= MAX_PATH || directory.empty()) {
        return;
    }
    const std::wstring old = std::wstring(windowsDirectory) + L"\\" + Widen(fileName);
    const std::wstring current = Widen(directory + "\\" + fileName);
    if (::GetFileAttributesW(current.c_str()) == INVALID_FILE_ATTRIBUTES &&
        ::GetFileAttributesW(old.c_str()) != INVALID_FILE_ATTRIBUTES &&
        MakeDirectories(directory, FileSharing::AllUsers)) {
        ::CopyFileW(old.c_str(), current.c_str(),
                    TRUE); // never over a file that appeared meanwhile
    }
}
