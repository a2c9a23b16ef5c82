#pragma once

#include "platform/String.h"

#include <string_view>

// Settings files may come from Windows, written in code page 1252. Text that
// is valid UTF-8 is taken as it is; anything else is read as Windows-1252.
CString FileTextToUtf8(std::string_view bytes);

// How a settings file's bytes hold its text. The program writes 8-bit files;
// Windows editors add a UTF-8 byte-order mark or save UTF-16LE with a mark,
// and the Windows profile functions keep a file in the form they found it.
enum class FileEncoding { EightBit, Utf8WithMark, Utf16LeWithMark };

// A settings file's text, as the INI reader sees it, and how to give its
// bytes back. For UTF-16 the text is UTF-8, with an unpaired surrogate kept
// in its three-byte form, so that decoding and encoding return every byte.
struct FileText {
    FileEncoding encoding = FileEncoding::EightBit;
    CString text;
    CString oddByte; // the last byte of a UTF-16 file with an odd length
};

FileText DecodeFileText(std::string_view bytes);
CString EncodeFileText(const FileText& file);

// A value from a file of that encoding, as UTF-8.
CString FileValueToUtf8(FileEncoding encoding, std::string_view value);
