// The settings file on Windows: the same promises as on POSIX systems, with
// the Windows file API (wide paths only).
#include "platform/ProfileFile.h"

#include "platform/ProfileFileNames.h"
#include "platform/win32/FileHandle.h"
#include "platform/win32/RegularFile.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WindowsApi.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

// How long a write waits for another copy of the program to finish its own.
constexpr auto kLockTimeout = std::chrono::seconds(5);

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

using RegularFile::Join;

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

// A read-only file is not changed (as the Windows functions refuse it too),
// nor one that this user may not write.
bool MayChange(const std::wstring& path, DWORD attributes) {
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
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

} // namespace

CIniDocument CProfileFile::Load() const {
    CString content;
    DWORD attributes = 0;
    if (RegularFile::Read(Join(m_directory, m_name), kMaxBytes, content, attributes) !=
        RegularFile::ReadResult::Ok) {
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
    DWORD attributes = 0;
    const RegularFile::ReadResult result = RegularFile::Read(path, kMaxBytes, content, attributes);
    bool written = false;
    if (result == RegularFile::ReadResult::Missing ||
        (result == RegularFile::ReadResult::Ok && MayChange(path, attributes))) {
        const std::optional<CString> changed = ChangedContent(content, changes);
        written =
            changed && (*changed == content || RegularFile::Replace(m_directory, m_name, *changed));
    }
    OVERLAPPED at{};
    ::UnlockFileEx(lock.get(), 0, 1, 0, &at);
    return written;
}
