#pragma once

// WinHTTP, loaded with the first download: the program's start does not pay
// for it and its own libraries. Only the Windows downloads see this header.

#include "system/win32/WindowsApi.h"

#include <winhttp.h>

// The functions of winhttp.dll that the downloads call, each named after
// what it exports without the "WinHttp": listed once, for the table, its
// binding and its check.
#define RUVALO_WINHTTP_FUNCTIONS(F)                                                                \
    F(Open)                                                                                        \
    F(GetIEProxyConfigForCurrentUser)                                                              \
    F(SetStatusCallback)                                                                           \
    F(CrackUrl)                                                                                    \
    F(Connect)                                                                                     \
    F(OpenRequest)                                                                                 \
    F(SetOption)                                                                                   \
    F(SendRequest)                                                                                 \
    F(ReceiveResponse)                                                                             \
    F(QueryHeaders)                                                                                \
    F(QueryDataAvailable)                                                                          \
    F(ReadData)                                                                                    \
    F(CloseHandle)

struct WinHttpFunctions {
#define RUVALO_WINHTTP_MEMBER(name) decltype(&::WinHttp##name) name = nullptr;
    RUVALO_WINHTTP_FUNCTIONS(RUVALO_WINHTTP_MEMBER)
#undef RUVALO_WINHTTP_MEMBER
};

// Null when the library or one of its functions is missing. Loaded once, on
// the window thread; a static's initialisation is thread-safe besides.
const WinHttpFunctions* WinHttp();
