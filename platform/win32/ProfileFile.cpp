// The settings file on Windows: the same promises as on POSIX systems, with
// the Windows file API (wide paths only).
#include "platform/ProfileFile.h"

#include "platform/ProfileFileNames.h"
#include "platform/win32/FileHandle.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WindowsApi.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <utility>

namespace {

// How long a write waits for another copy of the program to finish its own.
constexpr auto kLockTimeout = std::chrono::seconds(5);

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::wstring Join(const CString& directory, const CString& name) {
    return Widen(directory + "\\" + name);
}

// The writers' lock: a byte of a lock file in the directory, since the
// settings file itself is replaced by each write.
Handle LockDirectory(const CString& directory, const CString& name) {
    Handle lockFile(::CreateFileW(Join(directory, "." + name + ".lock").c_str(),
                                  GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!lockFile.valid()) {
        return Handle(INVALID_HANDLE_VALUE);
    }
    const auto deadline = std::chrono::steady_clock::now() + kLockTimeout;
    for (;;) {
        OVERLAPPED at{};
        if (::LockFileEx(lockFile.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1,
                         0, &at)) {
            return lockFile;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return Handle(INVALID_HANDLE_VALUE);
        }
        ::Sleep(5);
    }
}

enum class ReadResult { Ok, Missing, Refused, Failed };

struct FileState {
    DWORD attributes = 0;
};

// A reparse point (a symbolic link or junction) is not followed, and only a
// plain disk file of at most kMaxBytes counts. A missing file reads as empty.
ReadResult ReadRegularFile(const std::wstring& path, CString& content, FileState& state) {
    const Handle file(::CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.valid()) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
            return ReadResult::Failed;
        }
        // Something that is there but does not open as a file, such as a
        // link that Wine will not open by itself, is not "missing".
        return ::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES ? ReadResult::Missing
                                                                             : ReadResult::Refused;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(file.get(), &information)) {
        return ReadResult::Failed;
    }
    state.attributes = information.dwFileAttributes;
    const ULONGLONG size =
        (static_cast<ULONGLONG>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    if ((information.dwFileAttributes &
         (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0 ||
        ::GetFileType(file.get()) != FILE_TYPE_DISK || size > CProfileFile::kMaxBytes) {
        return ReadResult::Refused;
    }
    char buffer[8192];
    for (;;) {
        DWORD count = 0;
        if (!::ReadFile(file.get(), buffer, sizeof buffer, &count, nullptr)) {
            return ReadResult::Failed;
        }
        if (count == 0) {
            return ReadResult::Ok;
        }
        content.append(buffer, count);
        if (content.size() > CProfileFile::kMaxBytes) { // it grew while being read
            return ReadResult::Refused;
        }
    }
}

// A read-only file is not changed (as the Windows functions refuse it too),
// nor one that this user may not write.
bool MayChange(const std::wstring& path, const FileState& state) {
    if ((state.attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return false;
    }
    const Handle file(::CreateFileW(path.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    return file.valid();
}

// Called under the lock: no living writer has a temporary file then, so
// any that exists was left by a writer that died.
void RemoveDeadWritersFiles(const CString& directory, const CString& name) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(
        Join(directory, ProfileFileNames::TemporaryPrefix(name) + "*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const CString entry = Narrow(found.cFileName);
        if (ProfileFileNames::IsTemporaryOf(entry, name)) {
            ::DeleteFileW(Join(directory, entry).c_str());
        }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

// The new content goes to a fresh file beside the old one, is flushed and
// moved over it.
bool ReplaceAtomically(const CString& directory, const CString& name, const CString& content) {
    std::random_device entropy;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::wstring temporary =
            Join(directory, ProfileFileNames::TemporaryName(name, entropy()));
        Handle file(::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid()) {
            if (::GetLastError() == ERROR_FILE_EXISTS) {
                continue;
            }
            return false;
        }
        const bool written = file.WriteAll(content) && ::FlushFileBuffers(file.get());
        file.Close();
        if (written && ::MoveFileExW(temporary.c_str(), Join(directory, name).c_str(),
                                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return true;
        }
        ::DeleteFileW(temporary.c_str());
        return false;
    }
    return false;
}

} // namespace

CIniDocument CProfileFile::Load() const {
    CString content;
    FileState state;
    if (ReadRegularFile(Join(m_directory, m_name), content, state) != ReadResult::Ok) {
        return {};
    }
    return CIniDocument(content);
}

bool CProfileFile::Write(std::span<const ProfileChange> changes) const {
    const Handle lock = LockDirectory(m_directory, m_name);
    if (!lock.valid()) {
        return false;
    }
    RemoveDeadWritersFiles(m_directory, m_name);
    const std::wstring path = Join(m_directory, m_name);
    CString content;
    FileState state;
    const ReadResult result = ReadRegularFile(path, content, state);
    bool written = false;
    if (result == ReadResult::Missing || (result == ReadResult::Ok && MayChange(path, state))) {
        const std::optional<CString> changed = ChangedContent(content, changes);
        written =
            changed && (*changed == content || ReplaceAtomically(m_directory, m_name, *changed));
    }
    OVERLAPPED at{};
    ::UnlockFileEx(lock.get(), 0, 1, 0, &at);
    return written;
}
