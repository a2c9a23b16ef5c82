#pragma once

#include "base/String.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

// What one request brought.
struct DownloadResponse {
    enum class Outcome {
        Answered,      // a complete answer: see status, body and location
        TimedOut,      // no complete answer within the time limit
        TooLarge,      // the body grew over the byte limit; reading stopped there
        NoConnection,  // the host was not found or not reached, or refused
        SecureChannel, // the TLS handshake or the certificate failed
        Broken,        // the connection broke in the middle of the answer
        Unavailable,   // the system's network library (or ours) could not be loaded
    };
    Outcome outcome = Outcome::NoConnection;
    int status = 0;   // the HTTP status of an answer
    CString location; // its Location header, for a redirect
    CString body;
};

// One HTTP GET at a time. The program's downloads are the system's
// (Create), run by its network library with the user's proxy settings and
// the system's certificates; tests put a download of their own in its
// place. It never blocks: the answer is reported on the program's window
// thread by a later turn of the message loop, never from inside Start.
// Redirects are not followed; the caller sees them and decides.
class CDownload {
public:
    static constexpr std::chrono::milliseconds kTimeLimit{15000};
    static constexpr std::size_t kMaxBytes = 1024 * 1024;

    using Done = std::function<void(const DownloadResponse&)>;

    // The system's download, with a time limit for each whole request.
    static std::unique_ptr<CDownload> Create(std::chrono::milliseconds timeLimit = kTimeLimit);

    CDownload() = default;
    CDownload(const CDownload&) = delete;
    CDownload& operator=(const CDownload&) = delete;
    virtual ~CDownload() = default; // abandons a running request: its Done never runs

    // Starts a request, abandoning one that runs. The user agent names the
    // program and its version.
    virtual void Start(const CString& url, const CString& userAgent, Done done) = 0;
    // Abandons the running request at once; its Done never runs.
    virtual void Cancel() = 0;
    virtual bool Running() const = 0;
};
