// The file system on Windows: wide paths only; a reparse point (a symbolic
// link or junction) is never followed.
#include "system/Files.h"

#include "system/FileNames.h"
#include "system/FileReplacement.h"
#include "system/win32/FileHandle.h"
#include "system/win32/HeldDirectory.h"
#include "system/win32/WideText.h"
#include "system/win32/WindowsApi.h"

#include <sddl.h>

#include <chrono>

namespace {

// How long a write waits for another copy of the program to finish its own.
constexpr auto kLockTimeout = std::chrono::seconds(5);

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool IsDirectory(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A folder in which every user may create and replace files: inherited by
// files and folders in it, the system and administrators have full control,
// the Users group may modify.
bool CreateSharedDirectory(const std::wstring& path) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(
            L"D:(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1301bf;;;BU)", SDDL_REVISION_1,
            &descriptor, nullptr)) {
        return false;
    }
    SECURITY_ATTRIBUTES security{sizeof security, descriptor, FALSE};
    const bool created =
        ::CreateDirectoryW(path.c_str(), &security) || ::GetLastError() == ERROR_ALREADY_EXISTS;
    ::LocalFree(descriptor);
    return created;
}

} // namespace

CFileDirectory::CFileDirectory(const CString& path) : m_system(new System{path}) {}

CFileDirectory::~CFileDirectory() {
    if (m_system->lock.valid()) {
        OVERLAPPED at{};
        ::UnlockFileEx(m_system->lock.get(), 0, 1, 0, &at);
    }
}

// A byte of a lock file of the name in the directory.
bool CFileDirectory::LockFor(const CString& name) {
    Handle lockFile(::CreateFileW(Join(m_system->path, "." + name + ".lock").c_str(),
                                  GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!lockFile.valid()) {
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + kLockTimeout;
    for (;;) {
        OVERLAPPED at{};
        if (::LockFileEx(lockFile.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1,
                         0, &at)) {
            m_system->lock = std::move(lockFile);
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        ::Sleep(5);
    }
}

std::vector<CString> CFileDirectory::Names(std::string_view prefix) const {
    std::vector<CString> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search =
        ::FindFirstFileW(Join(m_system->path, CString(prefix) + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        CString entry = Narrow(found.cFileName);
        if (std::string_view(entry).starts_with(prefix)) { // the pattern ignores case
            names.push_back(std::move(entry));
        }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}

// DeleteFileW removes a link itself, never what it points to.
bool CFileDirectory::Remove(const CString& name) const {
    return ::DeleteFileW(Join(m_system->path, name).c_str()) != FALSE ||
           ::GetLastError() == ERROR_FILE_NOT_FOUND;
}

FileRead CFileDirectory::Read(const CString& name, std::size_t maxBytes, CString& content) {
    const std::wstring path = Join(m_system->path, name);
    const Handle file(::CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.valid()) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
            return FileRead::Failed;
        }
        // Something that is there but does not open as a file, such as a
        // link that Wine will not open by itself, is not "missing".
        return ::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES ? FileRead::Missing
                                                                             : FileRead::Refused;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(file.get(), &information)) {
        return FileRead::Failed;
    }
    m_system->readAttributes = information.dwFileAttributes;
    const ULONGLONG size =
        (static_cast<ULONGLONG>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    if ((information.dwFileAttributes &
         (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0 ||
        ::GetFileType(file.get()) != FILE_TYPE_DISK || size > maxBytes) {
        return FileRead::Refused;
    }
    char buffer[8192];
    for (;;) {
        DWORD count = 0;
        if (!::ReadFile(file.get(), buffer, sizeof buffer, &count, nullptr)) {
            return FileRead::Failed;
        }
        if (count == 0) {
            return FileRead::Ok;
        }
        content.append(buffer, count);
        if (content.size() > maxBytes) { // it grew while being read
            return FileRead::Refused;
        }
    }
}

// A read-only file is not changed (as the Windows functions refuse it too),
// nor one that this user may not write.
bool CFileDirectory::MayChange(const CString& name) const {
    if ((m_system->readAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return false;
    }
    const Handle file(::CreateFileW(Join(m_system->path, name).c_str(), GENERIC_WRITE, kShareAll,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    return file.valid();
}

// The new file takes the folder's inherited access, whoever may change it.
bool CFileDirectory::Replace(const CString& name, const CString& content,
                             FileSharing sharing) const {
    CFileReplacement replacement(*this, name, sharing);
    return replacement.Write(content) && replacement.Commit();
}

// Missing parents get the folder defaults; the folder itself, when all
// users share it, the access that lets each of them create and replace files.
bool MakeDirectories(const CString& path, FileSharing sharing) {
    const std::wstring widePath = Widen(path);
    if (::GetFileAttributesW(widePath.c_str()) != INVALID_FILE_ATTRIBUTES) {
        return IsDirectory(widePath);
    }
    const std::size_t separator = path.find_last_of("\\/");
    if (separator != CString::npos && separator > 0 && path[separator - 1] != ':' &&
        !MakeDirectories(path.substr(0, separator), FileSharing::ThisUser)) {
        return false;
    }
    if (sharing == FileSharing::AllUsers) {
        return CreateSharedDirectory(widePath);
    }
    return ::CreateDirectoryW(widePath.c_str(), nullptr) ||
           ::GetLastError() == ERROR_ALREADY_EXISTS;
}

CString UserCacheDirectory() {
    wchar_t localAppData[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"LOCALAPPDATA", localAppData, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return {};
    }
    return Narrow(localAppData) + "\\Ruvalo";
}

std::string_view PathSeparators() {
    return "\\/:";
}
