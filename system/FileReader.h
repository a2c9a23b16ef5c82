#pragma once

#include "base/String.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// A file read from its beginning in pieces, whatever its size (a list of
// transactions). Each system has its own.
class CFileReader {
public:
    explicit CFileReader(const CString& path);
    CFileReader(const CFileReader&) = delete;
    CFileReader& operator=(const CFileReader&) = delete;
    ~CFileReader();

    // False when the path names no plain file that may be read.
    bool IsOpen() const;
    std::uint64_t Size() const;
    // Up to size bytes into the buffer; 0 at the end of the file and after a
    // failure (Failed says which).
    std::size_t Read(char* buffer, std::size_t size);
    bool Failed() const;
    // Whether the path names this very file, by any other path or link too.
    bool IsSameFile(const CString& path) const;

private:
    struct System;
    std::unique_ptr<System> m_system;
};
