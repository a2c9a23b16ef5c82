#pragma once

#include "base/String.h"

#include <cerrno>
#include <string_view>
#include <unistd.h>

// Owns a file descriptor: closed when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }

    // Writes all of it, across short writes and interruptions.
    bool WriteAll(std::string_view content) const {
        std::size_t done = 0;
        while (done < content.size()) {
            const ssize_t count = ::write(m_fd, content.data() + done, content.size() - done);
            if (count < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return false;
            }
            done += static_cast<std::size_t>(count);
        }
        return true;
    }

private:
    int m_fd;
};
