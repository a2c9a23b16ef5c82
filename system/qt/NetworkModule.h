#pragma once

// The seam between the program and its network module,
// modules/ruvalo-network.so beside the executable. The module holds everything that only a download
// needs (Qt Network and, through it, TLS, proxy and Kerberos libraries); the
// program loads it with its first download, so that a start maps none of
// them. Both sides are built together, by the same compiler from the same
// sources, so C++ types may cross.

#include "system/Download.h"

#include <chrono>
#include <cstddef>

// One request running inside the module on the window thread's event loop.
// Deleting it abandons the request: its Done never runs.
class CNetworkRequest {
public:
    CNetworkRequest() = default;
    CNetworkRequest(const CNetworkRequest&) = delete;
    CNetworkRequest& operator=(const CNetworkRequest&) = delete;
    virtual ~CNetworkRequest() = default;
};

// Starts a GET as CDownload::Start describes it. Done runs by a later turn of
// the event loop and may delete the request.
using StartNetworkRequest = CNetworkRequest* (*)(const CString& url, const CString& userAgent,
                                                 std::chrono::milliseconds timeLimit,
                                                 std::size_t maxBytes, CDownload::Done done);

inline constexpr const char* kNetworkModuleFile = "modules/ruvalo-network.so";
inline constexpr const char* kStartNetworkRequestSymbol = "RuvaloStartNetworkRequest";
