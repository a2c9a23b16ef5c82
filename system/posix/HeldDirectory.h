#pragma once

// What the POSIX side of the files keeps of a directory, shared by
// CFileDirectory and CFileReplacement (Files.cpp, FileReplacement.cpp).

#include "base/String.h"
#include "system/Files.h"
#include "system/posix/FileDescriptor.h"

#include <sys/stat.h>

struct CFileDirectory::System {
    FileDescriptor directory;
    bool locked = false;
    struct stat read {}; // of the file Read read last
};

struct Temporary {
    CString name;
    int fd = -1;
};

// Creates a file under a fresh random name beside the file of the name;
// fd is -1 when it could not be made.
Temporary CreateTemporary(int directoryFd, const CString& name, mode_t mode);
