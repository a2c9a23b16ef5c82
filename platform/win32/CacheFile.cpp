// The user's cache on Windows: %LOCALAPPDATA%\Ruvalo, this user's alone.
#include "platform/CacheFile.h"

#include "platform/win32/FileHandle.h"
#include "platform/win32/WideText.h"

#include <random>
#include <string>

namespace {

std::wstring Join(const CString& directory, const CString& name) {
    return Widen(directory + "\\" + name);
}

} // namespace

CCacheFile::CCacheFile(const CString& name) : m_name(name) {}

CString CCacheFile::Directory() {
    wchar_t localAppData[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"LOCALAPPDATA", localAppData, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return {};
    }
    return Narrow(localAppData) + "\\Ruvalo";
}

// A reparse point is not followed; only a plain disk file counts.
std::optional<CString> CCacheFile::Read() const {
    const CString directory = Directory();
    if (directory.empty()) {
        return std::nullopt;
    }
    const Handle file(::CreateFileW(Join(directory, m_name).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file.valid() || !::GetFileInformationByHandle(file.get(), &information) ||
        (information.dwFileAttributes &
         (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0 ||
        ::GetFileType(file.get()) != FILE_TYPE_DISK || information.nFileSizeHigh != 0 ||
        information.nFileSizeLow > kMaxBytes) {
        return std::nullopt;
    }
    CString content;
    char buffer[8192];
    for (;;) {
        DWORD count = 0;
        if (!::ReadFile(file.get(), buffer, sizeof buffer, &count, nullptr)) {
            return std::nullopt;
        }
        if (count == 0) {
            return content;
        }
        content.append(buffer, count);
        if (content.size() > kMaxBytes) {
            return std::nullopt;
        }
    }
}

bool CCacheFile::Replace(const CString& content) const {
    const CString directory = Directory();
    if (directory.empty() || (!::CreateDirectoryW(Widen(directory).c_str(), nullptr) &&
                              ::GetLastError() != ERROR_ALREADY_EXISTS)) {
        return false;
    }
    std::random_device entropy;
    const std::wstring temporary =
        Join(directory, "." + m_name + "." + std::to_string(entropy()) + ".new");
    Handle file(::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        return false;
    }
    const bool written = file.WriteAll(content) && ::FlushFileBuffers(file.get());
    file.Close();
    if (written && ::MoveFileExW(temporary.c_str(), Join(directory, m_name).c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    ::DeleteFileW(temporary.c_str());
    return false;
}
