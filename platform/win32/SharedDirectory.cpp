// Where the settings live on Windows: one folder for all users under
// %ProgramData%, in which every user may create and replace files.
#include "platform/SharedDirectory.h"

#include "platform/win32/WideText.h"
#include "platform/win32/WindowsApi.h"

#include <sddl.h>
#include <shlobj.h>

#include <string>

// Asked once: the folder does not move while the program runs, and finding
// it loads the shell's libraries.
CString SettingsDirectory() {
    static const CString directory = [] {
        PWSTR programData = nullptr;
        CString found;
        if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_ProgramData, 0, nullptr, &programData))) {
            found = Narrow(programData) + "\\Ruvalo";
        }
        ::CoTaskMemFree(programData);
        return found;
    }();
    return directory;
}

bool EnsureSharedDirectory(const CString& path) {
    const std::wstring widePath = Widen(path);
    const DWORD attributes = ::GetFileAttributesW(widePath.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    }
    // Inherited by files and folders in it: the system and administrators
    // have full control, the Users group may modify.
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(
            L"D:(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1301bf;;;BU)", SDDL_REVISION_1,
            &descriptor, nullptr)) {
        return false;
    }
    SECURITY_ATTRIBUTES security{sizeof security, descriptor, FALSE};
    const bool created =
        ::CreateDirectoryW(widePath.c_str(), &security) || ::GetLastError() == ERROR_ALREADY_EXISTS;
    ::LocalFree(descriptor);
    return created;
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
        EnsureSharedDirectory(directory)) {
        ::CopyFileW(old.c_str(), current.c_str(),
                    TRUE); // never over a file that appeared meanwhile
    }
}
