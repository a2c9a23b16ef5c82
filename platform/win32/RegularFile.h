#pragma once

#include "platform/String.h"
#include "platform/win32/WindowsApi.h"

#include <cstddef>
#include <string>

// Reading and replacing one file of a directory, for the settings file and
// the per-user cache alike (wide paths only).
namespace RegularFile {

enum class ReadResult { Ok, Missing, Refused, Failed };

std::wstring Join(const CString& directory, const CString& name);

// A reparse point (a symbolic link or junction) is not followed, and only a
// plain disk file of at most maxBytes counts. Appends the bytes to content
// and gives the file's attributes.
ReadResult Read(const std::wstring& path, std::size_t maxBytes, CString& content,
                DWORD& attributes);

// Writes the content to a fresh file beside the old one, flushes it and
// moves it over the old one: a reader sees the old file or the new one.
bool Replace(const CString& directory, const CString& name, const CString& content);

} // namespace RegularFile
