#pragma once

#ifdef _WIN32
#include "platform/win32/WindowsApi.h" // HICON: the system's icon handle
#else
// An icon resource, by id; the window layer turns it into a picture.
struct HICON {
    unsigned id = 0;
    explicit operator bool() const { return id != 0; }
};
#endif
