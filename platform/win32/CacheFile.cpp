// The user's cache on Windows: %LOCALAPPDATA%\Ruvalo, this user's alone.
#include "platform/CacheFile.h"

#include "platform/win32/RegularFile.h"
#include "platform/win32/WideText.h"

CCacheFile::CCacheFile(const CString& name) : m_name(name) {}

// The result is empty when LOCALAPPDATA is unset or empty, or when its value with the terminator
// does not fit in MAX_PATH. In that last case the call returns the size it needs, which is at
// least MAX_PATH.
CString CCacheFile::Directory() {
    wchar_t localAppData[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"LOCALAPPDATA", localAppData, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return {};
    }
    return Narrow(localAppData) + "\\Ruvalo";
}

// The result is empty when there is no directory or when RegularFile::Read does not return Ok.
std::optional<CString> CCacheFile::Read() const {
    const CString directory = Directory();
    CString content;
    DWORD attributes = 0;
    if (directory.empty() ||
        RegularFile::Read(RegularFile::Join(directory, m_name), kMaxBytes, content, attributes) !=
            RegularFile::ReadResult::Ok) {
        return std::nullopt;
    }
    return content;
}

bool CCacheFile::Replace(const CString& content) const {
    const CString directory = Directory();
    // Only the last level of the path is created. A directory that already exists counts as
    // success.
    return !directory.empty() &&
           (::CreateDirectoryW(Widen(directory).c_str(), nullptr) ||
            ::GetLastError() == ERROR_ALREADY_EXISTS) &&
           RegularFile::Replace(directory, m_name, content);
}
