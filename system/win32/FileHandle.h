/*
 * Wraps a Windows file handle so that whichever object owns it last closes it: a move hands the
 * handle over with std::exchange and leaves the source null, and Close treats both null and
 * INVALID_HANDLE_VALUE as nothing to close. WriteAll calls WriteFile repeatedly until every byte
 * has been accepted or a call fails.
 */
#pragma once

#include "base/String.h"
#include "system/win32/WindowsApi.h"

#include <algorithm>
#include <string_view>
#include <utility>

// Owns a file handle: closed when it goes out of scope.
class Handle {
public:
    explicit Handle(HANDLE handle) : m_handle(handle) {}
    Handle(Handle&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            // The handle held before the move is closed first, so it does not leak. The self-move
            // check keeps it from closing the handle it is about to take.
            Close();
            m_handle = std::exchange(other.m_handle, nullptr);
        }
        return *this;
    }
    ~Handle() { Close(); }
    HANDLE get() const { return m_handle; }
    // CreateFileW reports failure as INVALID_HANDLE_VALUE, while a moved-from or closed object
    // holds null. Both count as empty.
    bool valid() const { return m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr; }
    void Close() {
        if (valid()) {
            ::CloseHandle(m_handle);
        }
        // Resetting to null makes a second Close, or the destructor after Close, do nothing.
        m_handle = nullptr;
    }

    // Writes all of it, in pieces of at most 1 MiB.
    bool WriteAll(std::string_view content) const {
        std::size_t done = 0;
        while (done < content.size()) {
            // The cap keeps each count within a DWORD. For example, 3 MiB plus 5 bytes takes four
            // calls.
            const DWORD chunk =
                static_cast<DWORD>(std::min<std::size_t>(content.size() - done, 1u << 20));
            DWORD written = 0;
            if (!::WriteFile(m_handle, content.data() + done, chunk, &written, nullptr)) {
                return false;
            }
            // A write that accepts fewer bytes than asked is continued from where it stopped.
            done += written;
        }
        return true;
    }

private:
    HANDLE m_handle;
};
