#pragma once

// What the Windows side of the files keeps of a directory, shared by
// CFileDirectory and CFileReplacement (Files.cpp, FileReplacement.cpp).

#include "base/String.h"
#include "system/Files.h"
#include "system/win32/FileHandle.h"
#include "system/win32/WideText.h"
#include "system/win32/WindowsApi.h"

#include <string>

struct CFileDirectory::System {
    CString path;
    Handle lock{INVALID_HANDLE_VALUE};
    DWORD readAttributes = 0; // of the file Read read last
};

// A file of the directory, as a wide path.
inline std::wstring Join(const CString& directory, const CString& name) {
    return Widen(directory + "\\" + name);
}
