#pragma once

#include "base/String.h"
#include "system/Files.h"

#include <memory>
#include <string_view>

// A file of a directory written anew, piece by piece: under a temporary
// name beside it (FileNames::TemporaryName), flushed and renamed over the
// file once it is whole (Commit), so that a reader sees the old file or the
// new one, never a part. Until then, on a failure and when the object goes,
// the temporary file is removed: nothing is left behind. Each system has
// its own, beside its CFileDirectory.
class CFileReplacement {
public:
    CFileReplacement(const CFileDirectory& directory, const CString& name, FileSharing sharing);
    CFileReplacement(const CFileReplacement&) = delete;
    CFileReplacement& operator=(const CFileReplacement&) = delete;
    ~CFileReplacement(); // removes the temporary file of one not committed

    // False when the temporary file could not be made.
    bool IsOpen() const;
    // Appends the bytes; false once a write failed.
    bool Write(std::string_view bytes);
    // The whole file in place of the old one; false when it is not.
    bool Commit();
    // The temporary file goes; the file of the name stays as it was.
    void Abandon();

private:
    struct System;
    std::unique_ptr<System> m_system;
};
