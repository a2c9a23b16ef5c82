#pragma once

#include "base/String.h"

#include <optional>
#include <string_view>

// How a settings file's bytes hold its text. The encoding is decided once
// per file, never per value:
// - a byte-order mark decides (UTF-8 or UTF-16LE, as Windows editors and the
//   Windows profile functions write them);
// - a file without a mark is code page 1252, the form Windows programs write,
//   unless the whole file is valid UTF-8 with at least one multi-byte
//   sequence (files written by earlier versions of this program) and no
//   character that only 1252 text misread as UTF-8 gives;
// - an empty or new file is code page 1252.
enum class FileEncoding { Windows1252, Utf8, Utf8WithMark, Utf16LeWithMark };

// A settings file's text as UTF-8, as the INI reader sees it, and how to give
// its bytes back. A UTF-16 file's unpaired surrogates are kept in their
// three-byte form, so that decoding and encoding return every byte.
struct FileText {
    FileEncoding encoding = FileEncoding::Windows1252;
    CString text;
    CString oddByte; // the last byte of a UTF-16 file with an odd length
};

FileText DecodeFileText(std::string_view bytes);

// The bytes of a file that was read and not changed: exactly as it came.
CString EncodeUnchangedFile(const FileText& file);

// The bytes of a changed file. Marked files keep their mark and encoding; an
// unmarked file is written in code page 1252, or, when its text holds a
// character that 1252 has not or its 1252 bytes would read as UTF-8, the
// whole file in UTF-16LE with a mark (the form that Windows reads as
// Unicode). A file never mixes encodings and reads back as written.
CString EncodeChangedFile(const FileText& file);

// Code page 1252 and UTF-8 text, both ways; nothing where 1252 has no byte
// for a character of the text.
CString Windows1252ToUtf8(std::string_view bytes);
std::optional<CString> Utf8ToWindows1252(std::string_view text);

// Whether text is UTF-8 that names characters only (no stray bytes, no
// surrogates): what a file's text may take in.
bool IsValidUtf8(std::string_view text);

// A value of a decoded file as valid UTF-8: what cannot be a character (an
// unpaired surrogate, a stray byte of a marked UTF-8 file) reads as U+FFFD.
CString ValidUtf8(std::string_view text);
