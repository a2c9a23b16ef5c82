/*
 * Reads one file of a directory into memory without following links, and replaces such a file by
 * writing a sibling and renaming it over the old one. Read opens the path itself, checks through
 * the handle that it is a plain disk file within the size cap, then reads it in blocks. Replace
 * writes under a random temporary name, flushes, closes and moves the result over the target. Join
 * builds the wide paths that Replace uses.
 */
#include "platform/win32/RegularFile.h"

#include "platform/ProfileFileNames.h"
#include "platform/win32/FileHandle.h"
#include "platform/win32/WideText.h"

#include <random>

namespace RegularFile {

std::wstring Join(const CString& directory, const CString& name) {
    return Widen(directory + "\\" + name);
}

ReadResult Read(const std::wstring& path, std::size_t maxBytes, CString& content,
                DWORD& attributes) {
    // Every sharing mode is allowed so that other readers and a writer's rename do not make this
    // open fail. Opening the reparse point itself, not its target, lets the attribute check below
    // see a link.
    const Handle file(::CreateFileW(path.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.valid()) {
        const DWORD error = ::GetLastError();
        // Errors such as access denied or a sharing violation give Failed, which callers keep
        // apart from Missing.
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
    attributes = information.dwFileAttributes;
    // The size is built from two 32-bit halves: high 1 and low 0 give 4294967296, which is far
    // above a cap such as 1 MiB.
    const ULONGLONG size =
        (static_cast<ULONGLONG>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    // Links, directories, devices and handles that are not disk files (pipes, consoles) are
    // refused before any byte is read.
    if ((information.dwFileAttributes &
         (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0 ||
        ::GetFileType(file.get()) != FILE_TYPE_DISK || size > maxBytes) {
        return ReadResult::Refused;
    }
    // Bytes are appended, not assigned, so a caller that wants only the file passes empty content;
    // a refusal in the middle of the read leaves the bytes read so far in it.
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
        if (content.size() > maxBytes) { // it grew while being read
            return ReadResult::Refused;
        }
    }
}

bool Replace(const CString& directory, const CString& name, const CString& content) {
    std::random_device entropy;
    // CREATE_NEW fails on an existing name. That error alone leads to another random name; any
    // other error ends the call at once.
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
        // The handle allows no sharing, so it is closed before MoveFileExW renames the file.
        file.Close();
        // The flush comes before the rename, so the target's name never points at data that is not
        // yet on disk; write-through makes the move itself durable before the call returns.
        if (written && ::MoveFileExW(temporary.c_str(), Join(directory, name).c_str(),
                                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return true;
        }
        ::DeleteFileW(temporary.c_str());
        return false;
    }
    // Reached only when all 16 random names already existed.
    return false;
}

} // namespace RegularFile
