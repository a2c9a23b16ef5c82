#pragma once

#include "platform/String.h"

#include <cstddef>
#include <sys/stat.h>

// Reading and replacing one file of a directory, for the settings file and
// the per-user cache alike. The directory is held open by the caller, so a
// renamed or replaced directory path cannot redirect a later step.
namespace RegularFile {

enum class ReadResult { Ok, Missing, Refused, Failed };

// Opens without following a link and without blocking on a FIFO; only a
// regular file of at most maxBytes counts. Appends the bytes to content.
ReadResult Read(int directoryFd, const CString& name, std::size_t maxBytes, CString& content,
                struct stat& status);

// Writes the content to a fresh file beside the old one, gives it the mode
// where the file system keeps modes, flushes it and renames it over the old
// one: a reader sees the old file or the new one, never a part.
bool Replace(int directoryFd, const CString& name, const CString& content, mode_t mode);

} // namespace RegularFile
